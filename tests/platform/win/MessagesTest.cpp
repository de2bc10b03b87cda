// SDL events as the window messages the game handles.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "PlatformConfig.h"
#include "TestWindow.h"
#include "win/PlatformInputOverride.h"
#include "win/PlatformWindow.h"
#include "win/windows.h"

namespace {

// Every message the window procedure got, in order. It is shared by the tests of this file, so
// SetUp empties it.
std::vector<MSG> s_received;

// Records before the default handling runs, so a message comes ahead of those its handling causes,
// such as WM_CLOSE ahead of WM_DESTROY. The time and the point are left at zero.
LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    s_received.push_back(MSG{window, message, wParam, lParam, 0, {0, 0}});
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

class WinMessagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_window = OpenTestWindow("MessagesTestClass", "Messages", RecordingProc);
        ASSERT_NE(m_window, nullptr);
        ShowWindow(m_window, SW_SHOWNORMAL);
        // Showing the window produces messages of its own; they are dispatched and then forgotten,
        // so that each test sees only what it caused.
        Drain();
        s_received.clear();
    }
    // Also runs after tests in which the window has already been destroyed. Destroying it posts a
    // quit, which the drain removes before the next test.
    void TearDown() override {
        DestroyWindow(m_window);
        Drain();
        GetPlatformConfig().headless = false;
    }
    // A quit message is taken off the queue but not dispatched, and the loop goes on until nothing
    // is left.
    static void Drain() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message != WM_QUIT) DispatchMessageA(&msg);
    }
    void PushKey(Uint32 type, SDL_Scancode scancode, Uint16 mod, Uint8 repeat) {
        SDL_Event event{};
        event.type = type;
        // The window's id ties the event to the game's window, as for a real key press.
        event.key.windowID = SDL_GetWindowID(PlatformSdlWindow(m_window));
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        SDL_PushEvent(&event);
    }
    void PushWindowEvent(Uint8 which) { PushTestWindowEvent(m_window, which); }
    HWND m_window = nullptr;
};

TEST_F(WinMessagesTest, KeysArriveAsVirtualKeysWithRepeatAndAltFlags) {
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_F1, KMOD_NONE, 0);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_F1, KMOD_NONE, 1);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_KP_4, KMOD_NONE, 0);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_Z, KMOD_NONE, 0);
    // Alt held down turns the key into WM_SYSKEYDOWN, the fifth message.
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, 0);
    PushKey(SDL_KEYUP, SDL_SCANCODE_Z, KMOD_NONE, 0);
    Drain();
    // Stops the test on any other count, because the loop below indexes the six expected rows by
    // the messages received.
    ASSERT_EQ(s_received.size(), 6u);
    const struct {
        UINT message;
        WPARAM key;
        bool repeat;
    } expected[] = {
        {WM_KEYDOWN, VK_F1, false}, {WM_KEYDOWN, VK_F1, true},         {WM_KEYDOWN, VK_NUMPAD4, false},
        {WM_KEYDOWN, 'Z', false},   {WM_SYSKEYDOWN, VK_RETURN, false}, {WM_KEYUP, 'Z', true},
    };
    for (size_t i = 0; i < s_received.size(); ++i) {
        EXPECT_EQ(s_received[i].message, expected[i].message) << i;
        EXPECT_EQ(s_received[i].wParam, expected[i].key) << i;
        EXPECT_EQ((s_received[i].lParam & KF_REPEAT_BIT) != 0, expected[i].repeat) << i;
    }
    EXPECT_TRUE(s_received[4].lParam & KF_ALTDOWN_BIT);
}

TEST_F(WinMessagesTest, FocusAndMinimisingSendActivationChangesOnce) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already inactive: nothing new
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Drain();
    std::vector<WPARAM> activations;
    for (const MSG& msg : s_received)
        if (msg.message == WM_ACTIVATE) activations.push_back(msg.wParam);
    // Four events give three changes. The last one comes from minimising an active window, which
    // sets the high word to 1, hence 0x10000 beside WA_INACTIVE.
    EXPECT_EQ(activations, (std::vector<WPARAM>{WA_INACTIVE, WA_ACTIVE, WA_INACTIVE | 0x10000u}));
}

TEST_F(WinMessagesTest, CloseBoxClosesTheWindow) {
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    Drain();
    ASSERT_GE(s_received.size(), 2u);
    // The event arrives as WM_CLOSE, and the default handling of that destroys the window. The
    // handle then has no SDL window any more.
    EXPECT_EQ(s_received[0].message, static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(s_received[1].message, static_cast<UINT>(WM_DESTROY));
    EXPECT_EQ(PlatformSdlWindow(m_window), nullptr);
}

TEST_F(WinMessagesTest, QuitComesAfterThePostedMessages) {
    PostMessageA(m_window, WM_PAINT, 0, 0);
    // Posted between two other messages, yet it is delivered after both; its exit code travels in
    // wParam.
    PostQuitMessage(3);
    PostMessageA(m_window, WM_KEYDOWN, VK_F2, 1);
    MSG msg;
    std::vector<UINT> order;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(msg.message);
        if (msg.message == WM_QUIT) {
            EXPECT_EQ(msg.wParam, 3u);
            break;
        }
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_PAINT, WM_KEYDOWN, WM_QUIT}));
}

// A message box on the offscreen display, while a timer sends the program's end from outside:
// the box gives way to it, the end reaches the game's window, and later boxes do not wait.
// The program's end lasts as long as its process, so each case runs in a fresh one.
class WinMessageBoxTest : public WinMessagesTest {
  protected:
    void ShowBoxWhile(SDL_Event ending) {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(
            {
                ShowBoxInThisProcessWhile(ending);
                ExitWithTheResult();
            },
            ::testing::ExitedWithCode(0), "");
    }
    // Ends the fresh process with its failures on stderr, where the test that
    // started it shows them.
    static void ExitWithTheResult() {
        const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
        for (int i = 0; i < result.total_part_count(); ++i)
            if (result.GetTestPartResult(i).failed())
                fprintf(stderr, "%s\n", result.GetTestPartResult(i).message());
        exit(result.Failed() ? 1 : 0);
    }
    void ShowBoxInThisProcessWhile(SDL_Event ending) {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
        s_ending = ending;
        const SDL_TimerID timer = SDL_AddTimer(300, PushEnding, nullptr);
        GetPlatformConfig().headless = false;  // the box opens on the offscreen display
        GetPlatformConfig().boxesOnStderr = false;
        testing::internal::CaptureStderr();
        EXPECT_EQ(MessageBoxA(nullptr, "FAILED Something[file.bmp]", "Error", MB_OK), IDOK);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the box was drawn";
        testing::internal::CaptureStderr();
        MessageBoxA(nullptr, "FAILED Later", "Error", MB_OK);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: FAILED Later\n");
        SDL_RemoveTimer(timer);
        Drain();
        ASSERT_FALSE(s_received.empty());
        EXPECT_EQ(s_received[0].message, static_cast<UINT>(WM_CLOSE));
        EXPECT_EQ(s_received[0].hwnd, m_window);
    }
    static Uint32 PushEnding(Uint32, void*) {
        SDL_PushEvent(&s_ending);
        return 0;
    }
    static SDL_Event s_ending;
};

SDL_Event WinMessageBoxTest::s_ending;

TEST_F(WinMessageBoxTest, TheSessionsQuitEndsABoxAndClosesTheWindow) {
    SDL_Event quit{};
    // This event names no window, but ShowBoxWhile still expects the WM_CLOSE to go to the game's
    // window.
    quit.type = SDL_QUIT;
    ShowBoxWhile(quit);
}

TEST_F(WinMessageBoxTest, ClosingTheGameWindowEndsABox) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = SDL_GetWindowID(PlatformSdlWindow(m_window));
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    ShowBoxWhile(close);
}

TEST(WinKeyboardTest, OverrideReplacesTheKeyboard) {
    BYTE keys[256] = {};
    // Keys are indexed by virtual key code, and the top bit means held down.
    keys['C'] = 0x80;
    PlatformOverrideKeyboard(keys);
    BYTE read[256];
    ASSERT_TRUE(GetKeyboardState(read));
    EXPECT_EQ(read['C'], 0x80);
    EXPECT_EQ(read['Z'], 0);
    // Null ends the override; otherwise it would reach into later tests.
    PlatformOverrideKeyboard(nullptr);
}

TEST(WinJoystickTest, SizesAreCheckedAndTheScriptReplacesJoystickOne) {
    // These are the sizes of the Windows structures, and callers pass them to the calls, which
    // compare them.
    EXPECT_EQ(sizeof(JOYCAPSA), 404u);
    EXPECT_EQ(sizeof(JOYINFOEX), 52u);
    EXPECT_EQ(sizeof(WINDOWPLACEMENT), 44u);
    GetPlatformConfig().headless = true;  // never the machine's own joysticks
    JOYINFOEX info{};
    // Smaller than the 52 bytes required, so the call is refused; the 400 below is likewise four
    // bytes short of 404.
    info.dwSize = 40;
    EXPECT_EQ(joyGetPosEx(JOYSTICKID1, &info), static_cast<MMRESULT>(JOYERR_PARMS));
    info.dwSize = sizeof(info);
    JOYCAPSA caps{};
    EXPECT_EQ(joyGetDevCapsA(JOYSTICKID1, &caps, 400), static_cast<MMRESULT>(JOYERR_PARMS));

    JOYINFOEX scripted{};
    scripted.dwSize = sizeof(scripted);
    scripted.dwXpos = 65535;
    scripted.dwButtons = 0b101;
    PlatformOverrideJoystick(&scripted);
    ASSERT_EQ(joyGetDevCapsA(JOYSTICKID1, &caps, sizeof(caps)), static_cast<MMRESULT>(JOYERR_NOERROR));
    EXPECT_EQ(caps.wXmax - caps.wXmin, 65535u);
    EXPECT_EQ(joyGetPosEx(JOYSTICKID1, &info), static_cast<MMRESULT>(JOYERR_NOERROR));
    EXPECT_EQ(info.dwXpos, 65535u);
    EXPECT_EQ(info.dwButtons, 0b101u);
    // The script covers the first joystick alone. In headless mode the second one is unplugged,
    // whereas an empty slot outside that mode reads as a resting joystick.
    EXPECT_EQ(joyGetPosEx(JOYSTICKID2, &info), static_cast<MMRESULT>(JOYERR_UNPLUGGED));
    PlatformOverrideJoystick(nullptr);
    GetPlatformConfig().headless = false;
}

}  // namespace
