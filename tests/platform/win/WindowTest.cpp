#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "PlatformConfig.h"
#include "TestTempPath.h"
#include "win/PlatformIcon.h"
#include "win/PlatformWindow.h"
#include "win/windows.h"

namespace {

// Messages in order of arrival, emptied by SetUp before each test.
std::vector<UINT> s_seen;

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    s_seen.push_back(message);
    if (message == WM_CREATE) {
        EXPECT_NE(PlatformSdlWindow(window), nullptr);  // the device can start here
    }
    // Drain returns this 7, so a test that gets it knows WM_DESTROY was handled.
    if (message == WM_DESTROY) PostQuitMessage(7);
    return DefWindowProcA(window, message, wParam, lParam);
}

class WinWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GetPlatformConfig().headless = true;
        s_seen.clear();
        // The static local registers the class on first use and keeps the atom for the later
        // tests, since a class name may be registered only once.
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
            // Stops at the quit message, and anything queued behind it stays there.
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
    // WM_CREATE is sent while CreateWindowExA is still running, so it is recorded without any
    // draining.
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
    // WM_ACTIVATE comes from ShowWindow. WM_DESTROY follows from the default handling of WM_CLOSE,
    // as the test never destroys the window itself.
    EXPECT_EQ(s_seen, (std::vector<UINT>{WM_CREATE, WM_ACTIVATE, WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(WinWindowTest, AltF4PostsClose) {
    HWND window = Create();
    ASSERT_NE(window, nullptr);
    // Only the default procedure is called here; the 7 from Drain shows that it led to the window
    // being closed and destroyed.
    DefWindowProcA(window, WM_SYSKEYDOWN, VK_F4, KF_ALTDOWN_BIT);
    EXPECT_EQ(Drain(), 7);
}

// A run-length coded bitmap of `width` x `height` whose pixel data ends at once:
// a few dozen bytes that a reader would still fill out to the whole size, and
// `padding` bytes after its end.
std::string WriteHugeIcon(const std::string& name, int width, int height, size_t padding = 0) {
    std::vector<uint8_t> bmp;
    auto put = [&bmp](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    const uint32_t pixelsAt = 14 + 40 + 2 * 4;
    bmp.push_back('B');
    bmp.push_back('M');
    put(pixelsAt + 2, 4);
    put(0, 4);
    put(pixelsAt, 4);
    put(40, 4);
    put(static_cast<uint32_t>(width), 4);
    put(static_cast<uint32_t>(height), 4);
    put(1, 2);  // planes
    put(8, 2);  // bits per pixel
    put(1, 4);  // 8-bit run-length coding
    put(2, 4);  // pixel data bytes
    put(0, 4);
    put(0, 4);
    put(2, 4);  // colours used
    put(0, 4);
    put(0x000000, 4);
    put(0xFFFFFF, 4);
    bmp.push_back(0);  // end of bitmap
    bmp.push_back(1);
    bmp.resize(bmp.size() + padding);
    const std::string path = TestTempPath(name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), bmp.size());
    return path;
}

// The large icon has an alpha channel; the small one is a 16-colour bitmap whose index 0 is
// its transparent colour.
TEST_F(WinWindowTest, IconsLoadFromTheirBitmapsTransparentAroundTheTile) {
    const std::string huge = WriteHugeIcon("huge_icon.bmp", 2000, 2000);
    // Large enough a file for its pixels, but no icon is so large.
    const std::string large = WriteHugeIcon("large_icon.bmp", 1024, 1024, 9000);
    PlatformRegisterIcon(4100, ".\\data\\graphics\\icon128.bmp");
    PlatformRegisterIcon(4101, ".\\DATA\\Graphics\\Icon16.bmp");  // names match without regard to case
    PlatformRegisterIcon(4102, ".\\data\\graphics\\missing.bmp");
    PlatformRegisterIcon(4104, huge.c_str());  // a damaged header is refused unread
    PlatformRegisterIcon(4105, large.c_str());
    const struct {
        int id;
        int size;  // 0: no icon
    } cases[] = {{4100, 128}, {4101, 16}, {4102, 0}, {4103, 0}, {4104, 0}, {4105, 0}};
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
        EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(c.id)), icon) << "loaded once";
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        ASSERT_NE(rgba, nullptr);
        const auto alpha = [rgba](int x, int y) {
            return static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
        };
        EXPECT_EQ(alpha(0, 0), 0) << c.id << ": the corner outside the rounded tile";
        EXPECT_EQ(alpha(c.size / 2, c.size / 2), 255) << c.id;
        SDL_FreeSurface(rgba);
    }
    EXPECT_EQ(PlatformIconSurface(reinterpret_cast<HICON>(&s_seen)), nullptr);
    std::remove(huge.c_str());
    std::remove(large.c_str());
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
    // This flag consists of two bits, so a false result means that neither is set.
    EXPECT_FALSE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The 1 in the low word is the repeat count. Without KF_REPEAT_BIT this is a fresh press,
    // which flips the mode.
    DefWindowProcA(window, WM_SYSKEYDOWN, VK_RETURN, 1 | KF_ALTDOWN_BIT);
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    DefWindowProcA(window, WM_SYSKEYDOWN, VK_RETURN, 1 | KF_ALTDOWN_BIT | KF_REPEAT_BIT);  // held: no flip
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    // A second fresh press goes back to the window, so the switch works both ways.
    DefWindowProcA(window, WM_SYSKEYDOWN, VK_RETURN, 1 | KF_ALTDOWN_BIT);
    EXPECT_FALSE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    DestroyWindow(window);
    // The configuration is shared by the whole program, so the setting is put back for the tests
    // that follow.
    GetPlatformConfig().windowed = false;
}

}  // namespace
