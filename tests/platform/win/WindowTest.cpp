#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "PlatformConfig.h"
#include "win/PlatformIcon.h"
#include "win/PlatformWindow.h"
#include "win/windows.h"

namespace {

std::vector<UINT> s_seen;

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    s_seen.push_back(message);
    if (message == WM_CREATE) {
        EXPECT_NE(PlatformSdlWindow(window), nullptr);  // the device can start here
    }
    if (message == WM_DESTROY) PostQuitMessage(7);
    return DefWindowProcA(window, message, wParam, lParam);
}

class WinWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GetPlatformConfig().headless = true;
        s_seen.clear();
        static const ATOM atom = [] {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = RecordingProc;
            wc.lpszClassName = "TestClass";
            return RegisterClassExA(&wc);
        }();
        ASSERT_NE(atom, 0);
    }
    void TearDown() override { GetPlatformConfig().headless = false; }

    static HWND Create() {
        return CreateWindowExA(0, "TestClass", "Test", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    }
    // Dispatches everything queued; returns the quit code, or -1 when no quit came.
    static int Drain() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
            DispatchMessageA(&msg);
        }
        return -1;
    }
};

TEST_F(WinWindowTest, CreationRunsWmCreateOnAnOpenGlWindow) {
    HWND window = Create();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(s_seen.empty());
    EXPECT_EQ(s_seen.front(), static_cast<UINT>(WM_CREATE));
    SDL_Window* sdl = PlatformSdlWindow(window);
    ASSERT_NE(sdl, nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_OPENGL);
    DestroyWindow(window);
    EXPECT_EQ(PlatformSdlWindow(window), nullptr);
    EXPECT_EQ(Drain(), 7);
}

TEST_F(WinWindowTest, CloseDestroysThroughTheDefaultProcedureAndQuits) {
    HWND window = Create();
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(Drain(), 7);
    EXPECT_EQ(s_seen, (std::vector<UINT>{WM_CREATE, WM_ACTIVATE, WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(WinWindowTest, AltF4PostsClose) {
    HWND window = Create();
    ASSERT_NE(window, nullptr);
    DefWindowProcA(window, WM_SYSKEYDOWN, VK_F4, KF_ALTDOWN_BIT);
    EXPECT_EQ(Drain(), 7);
}

TEST_F(WinWindowTest, IconsLoadFromTheirBitmapsWithIndexZeroTransparent) {
    PlatformRegisterIcon(4100, ".\\data\\graphics\\icon32.bmp");
    PlatformRegisterIcon(4101, ".\\DATA\\Graphics\\Icon16.bmp");  // names match without regard to case
    PlatformRegisterIcon(4102, ".\\data\\graphics\\missing.bmp");
    const struct {
        int id;
        int size;  // 0: no icon
    } cases[] = {{4100, 32}, {4101, 16}, {4102, 0}, {4103, 0}};
    for (const auto& c : cases) {
        HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.id));
        SDL_Surface* surface = PlatformIconSurface(icon);
        if (c.size == 0) {
            EXPECT_EQ(icon, nullptr) << c.id;
            continue;
        }
        ASSERT_NE(surface, nullptr) << c.id;
        EXPECT_EQ(surface->w, c.size);
        EXPECT_EQ(surface->h, c.size);
        Uint32 key = 99;
        EXPECT_EQ(SDL_GetColorKey(surface, &key), 0);
        EXPECT_EQ(key, 0u);
        EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(c.id)), icon) << "loaded once";
    }
    EXPECT_EQ(PlatformIconSurface(reinterpret_cast<HICON>(&s_seen)), nullptr);
}

TEST_F(WinWindowTest, UnknownClassFails) {
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
}

}  // namespace

namespace {

TEST(WinFullscreenTest, AltEnterSwitchesBetweenDesktopFullScreenAndAWindow) {
    GetPlatformConfig().windowed = true;  // on the test's offscreen display, not headless
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "FullscreenTestClass";
    RegisterClassExA(&wc);
    HWND window = CreateWindowExA(0, "FullscreenTestClass", "Full", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    SDL_Window* sdl = PlatformSdlWindow(window);
    EXPECT_FALSE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    DefWindowProcA(window, WM_SYSKEYDOWN, VK_RETURN, 1 | KF_ALTDOWN_BIT);
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    DefWindowProcA(window, WM_SYSKEYDOWN, VK_RETURN, 1 | KF_ALTDOWN_BIT | KF_REPEAT_BIT);  // held: no flip
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    DefWindowProcA(window, WM_SYSKEYDOWN, VK_RETURN, 1 | KF_ALTDOWN_BIT);
    EXPECT_FALSE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    DestroyWindow(window);
    GetPlatformConfig().windowed = false;
}

}  // namespace
