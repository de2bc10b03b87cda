// The main window and the frame driver, started the way the game starts:
// CreateMainWindow runs the whole start-up in WM_CREATE.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "PlatformConfig.h"
#include "TestPicture.h"
#include "TestScreen.h"
#include "TestTempPath.h"
#include "app/CInputScript.h"
#include "app/CLoadMeter.h"
#include "app/CScreenshots.h"
#include "app/FrameDriver.h"
#include "app/WinMain.h"
#include "audio/SoundBank.h"
#include "framework/CCharacter.h"
#include "framework/CInput.h"
#include "graphics/CDirectX8.h"
#include "graphics/CFont.h"
#include "win/PlatformInputOverride.h"
#include "win/PlatformWindow.h"

namespace {

// Counts its calls; throws a message text from Move() when asked to.
class CCounter : public CCharacter {
  public:
    // The call is counted before any throw. The two throws are of different types, a text and
    // std::bad_alloc, because RunFrame reports each with its own message.
    int Move() override {
        ++m_moves;
        if (m_throw) throw "Failed CCounter::Move Test";
        if (m_runOut) throw std::bad_alloc();
        return 1;
    }
    int Render() override { return ++m_renders; }
    int m_moves = 0;
    int m_renders = 0;
    bool m_throw = false;
    bool m_runOut = false;
};

// Starts a fresh headless game window for each test with input under the test's control, and shuts
// it down through the message queue.
class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before PlatformApplyConfig, and both come before the window is created.
        GetPlatformConfig().headless = true;
        PlatformApplyConfig();
        std::memset(m_keys, 0, sizeof(m_keys));
        PressKeys();
        const CInputScript::Entry idle = CInputScript::Idle();
        PlatformOverrideJoystick(&idle.joystick);
        // These globals outlive a test, so they are put back to known values first. It must happen
        // before CreateMainWindow, which already runs the game's start-up.
        g_Input = CInput();
        g_Scene = 0;
        g_Pause = 0;
        g_Fps60 = 1;
        g_ShowFps = 0;
        g_HitCheck = 1;
        g_FrameCount = 0;
        m_window = CreateMainWindow(GetModuleHandleA(nullptr));
        ASSERT_NE(m_window, nullptr);
        ShowWindow(m_window, SW_SHOWNORMAL);
    }
    void TearDown() override {
        DestroyWindow(m_window);
        // Destroying the window has to end in WM_QUIT. Draining up to it also keeps the quit
        // message from reaching the next test.
        EXPECT_EQ(Drain(), WM_QUIT);
        PlatformOverrideKeyboard(nullptr);
        PlatformOverrideJoystick(nullptr);
        GetPlatformConfig().headless = false;
        PlatformApplyConfig();
    }
    // Tests call this after each change to m_keys to hand over the new state.
    void PressKeys() { PlatformOverrideKeyboard(m_keys); }
    // SendMessage calls the window procedure directly, so the effect is there on return without
    // draining the queue.
    void Key(WPARAM vk) { SendMessageA(m_window, WM_KEYDOWN, vk, 1); }
    // Dispatches what is queued; returns the last message seen.
    static UINT Drain() {
        MSG msg{};
        UINT last = 0;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            last = msg.message;
            // WM_QUIT belongs to no window and ends the loop undispatched. If the queue was empty,
            // the result is 0.
            if (msg.message == WM_QUIT) break;
            DispatchMessageA(&msg);
        }
        return last;
    }

    HWND m_window = nullptr;
    // Has no initial value here; SetUp clears it before it is first used.
    BYTE m_keys[256];
};

TEST_F(ShellTest, StartUpLeavesTheWindowActiveWithAnEmptyObjectList) {
    EXPECT_EQ(g_Active, 1);
    ASSERT_NE(g_CharacterManager, nullptr);
    EXPECT_EQ(g_Fps60, 1);
}

TEST_F(ShellTest, ActivationFollowsFocus) {
    SendMessageA(m_window, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(g_Active, 0);
    SendMessageA(m_window, WM_ACTIVATE, WA_CLICKACTIVE, 0);
    EXPECT_EQ(g_Active, 1);
}

TEST_F(ShellTest, LosingFocusOrMinimisingStopsFramesAndShowsTheCursorUntilTheWindowReturns) {
    // Pushes a real SDL event and drains the queue, so the path from SDL event to window message
    // is tested as well. The window ID ties the event to this window.
    auto windowEvent = [this](Uint8 which) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(PlatformSdlWindow(m_window));
        event.window.event = which;
        SDL_PushEvent(&event);
        Drain();
    };
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "hidden over the active game";
    const struct {
        Uint8 event;
        int active;
    } steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, 0},   {SDL_WINDOWEVENT_FOCUS_GAINED, 1}, {SDL_WINDOWEVENT_MINIMIZED, 0},
        {SDL_WINDOWEVENT_RESTORED, 1},     {SDL_WINDOWEVENT_FOCUS_LOST, 0},   {SDL_WINDOWEVENT_FOCUS_LOST, 0},
        {SDL_WINDOWEVENT_FOCUS_GAINED, 1},
    };
    // The last steps lose focus twice and regain it once: a single gain must hide the cursor
    // again, however many losses came before.
    for (const auto& step : steps) {
        windowEvent(step.event);
        EXPECT_EQ(g_Active, step.active) << int(step.event);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), step.active ? SDL_DISABLE : SDL_ENABLE) << int(step.event);
    }
}

TEST_F(ShellTest, FunctionKeysToggleTheirSwitches) {
    Key(VK_F1);
    Key(VK_F2);
    Key(VK_F12);
    EXPECT_EQ(g_Fps60, 0);
    EXPECT_EQ(g_ShowFps, 1);
    EXPECT_EQ(g_HitCheck, 0);
    Key(VK_F1);  // a key repeat toggles again
    Key(VK_F2);
    Key(VK_F12);
    EXPECT_EQ(g_Fps60, 1);
    EXPECT_EQ(g_ShowFps, 0);
    EXPECT_EQ(g_HitCheck, 1);
}

TEST_F(ShellTest, PrintScreenAndTheBoundKeySaveDatedScreenshotsAndSayWhere) {
    const std::string pictures = TestTempPath("pictures");
    std::filesystem::remove_all(pictures);
    // Sends the pictures to a temporary folder instead of the user's own.
    setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    Key(VK_SNAPSHOT);  // not enabled (a headless run without --config): nothing
    EXPECT_FALSE(std::filesystem::exists(pictures));
    g_Screenshots.Enable({VK_F9});
    ASSERT_EQ(RunFrame(), 1);  // a picture to save
    ::testing::internal::CaptureStdout();
    Key(VK_SNAPSHOT);
    Key(VK_F9);
    // P is not bound to screenshots, so the two files expected below also show that it saved
    // nothing.
    Key('P');
    const std::string said = ::testing::internal::GetCapturedStdout();
    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(pictures + "/zephyrdash"))
        saved.push_back(entry.path().string());
    // "2026-12-18_20-30-15.png", a second one in the same second "..._20-30-15-2.png".
    std::sort(saved.begin(), saved.end(), [](const std::string& a, const std::string& b) {
        // Shorter names go first. Plain text order would put "...-15-2.png" before "...-15.png",
        // because '-' sorts before '.', and the save order would be lost.
        return a.size() < b.size() || (a.size() == b.size() && a < b);
    });
    ASSERT_EQ(saved.size(), 2u);
    const std::string first = saved[0].substr(saved[0].rfind('/') + 1);
    // The time of the run is unknown, so only the length of the dated name is compared.
    EXPECT_EQ(first.size(), std::string("2026-12-18_20-30-15.png").size()) << first;
    EXPECT_EQ(said, saved[0] + "\n" + saved[1] + "\n") << "each path on stdout, in the order saved";
    const TestPicture picture = TestPicture::Load(saved[1]);
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 480);
    // The object is global; replacing it drops the F9 binding for later tests.
    g_Screenshots = CScreenshots();
    unsetenv("XDG_PICTURES_DIR");
    std::filesystem::remove_all(pictures);
}

TEST_F(ShellTest, F3ShowsAndHidesTheLoadMeter) {
    Key(VK_F3);
    ASSERT_NE(g_LoadMeter, nullptr);
    CLoadMeter* first = g_LoadMeter;
    EXPECT_EQ(first->m_priority, 100000);
    Key(VK_F3);
    EXPECT_EQ(g_LoadMeter, nullptr);
    // Hiding clears the global pointer at once but only marks the object as dead. It is still in
    // memory here because no frame has run since.
    EXPECT_EQ(first->m_life, 0);  // deleted by the next move pass

    Key(VK_F3);
    ASSERT_NE(g_LoadMeter, nullptr);
    g_CharacterManager->DeleteAll();
    EXPECT_EQ(g_LoadMeter, nullptr);  // cleared with it, so F3 makes a new one
    Key(VK_F3);
    EXPECT_NE(g_LoadMeter, nullptr);
}

TEST_F(ShellTest, EscClosesThroughWmClose) {
    // Esc leaves a WM_CLOSE in the queue instead of destroying the window on the spot. PM_NOREMOVE
    // looks at the message without taking it.
    Key(VK_ESCAPE);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
}

TEST_F(ShellTest, KeysNeverReachTheDefaultProcedureButSystemKeysDo) {
    // Plain F4 is answered with 0 and leaves nothing queued; with Alt it arrives as a system key,
    // and the default procedure turns it into WM_CLOSE.
    EXPECT_EQ(WndProc(m_window, WM_KEYDOWN, VK_F4, 1), 0);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    WndProc(m_window, WM_SYSKEYDOWN, VK_F4, 1 | KF_ALTDOWN_BIT);  // Alt+F4
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CLOSE));
}

TEST_F(ShellTest, FramesMoveAndDrawEveryCharacter) {
    // Constructing the counter is enough for RunFrame to find it; the test neither registers nor
    // deletes it.
    CCounter* counter = new CCounter;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(RunFrame(), 1);
    EXPECT_EQ(counter->m_moves, 3);
    EXPECT_EQ(counter->m_renders, 3);
    EXPECT_EQ(counter->m_age, 3);
    EXPECT_EQ(g_FrameCount, 3);
}

// The toggle reacts to the press, not to the key being held, so the key must be up for a frame
// before it works again.
TEST_F(ShellTest, PauseButtonTogglesOnceWhileHeldAndStopsMoving) {
    CCounter* counter = new CCounter;
    RunFrame();
    m_keys['C'] = 0x80;
    PressKeys();
    RunFrame();
    EXPECT_EQ(g_Pause, 1);
    RunFrame();  // still held: no second toggle
    EXPECT_EQ(g_Pause, 1);
    // The frame that turns pause on already skips moving: three frames have run, but only the
    // first one moved.
    EXPECT_EQ(counter->m_moves, 1);
    EXPECT_EQ(counter->m_renders, 3);  // paused characters are still drawn

    m_keys['C'] = 0;
    PressKeys();
    RunFrame();
    m_keys['C'] = 0x80;
    PressKeys();
    RunFrame();
    EXPECT_EQ(g_Pause, 0);
    // The frame that ends the pause moves again at once, giving the second move.
    EXPECT_EQ(counter->m_moves, 2);
}

// A controller's Start pauses in play, with the pause sound, and starts a game on the title.
TEST_F(ShellTest, ControllerStartPausesInPlayAndStartsOnTheTitle) {
    JOYINFOEX pad = CInputScript::Idle().joystick;
    auto frameWith = [&pad](DWORD buttons) {
        pad.dwButtons = buttons;
        PlatformOverrideJoystick(&pad);
        RunFrame();
    };
    const DWORD START = 1u << 7;
    g_Scene = -1;  // in play, with no scene that sounds
    frameWith(START);
    EXPECT_EQ(g_Pause, 1);
    EXPECT_EQ(g_Sound[1].IsPlaying(), 1) << "the pause sound";
    frameWith(0);
    frameWith(START);
    EXPECT_EQ(g_Pause, 0);

    g_Scene = SCENE_TITLE;
    frameWith(0);
    frameWith(START);
    EXPECT_EQ(g_Input.IsPressed(BUTTON_SHOT), 1);
    EXPECT_EQ(g_Pause, 0);
}

// Movement keeps its full rate and only drawing is halved: six frames give six moves and three
// renders.
TEST_F(ShellTest, ThirtyFpsModeDrawsEverySecondFrame) {
    g_Fps60 = 0;
    CCounter* counter = new CCounter;
    for (int i = 0; i < 6; ++i) RunFrame();
    EXPECT_EQ(counter->m_moves, 6);
    EXPECT_EQ(counter->m_renders, 3);
}

// A thrown text, or memory running out, abandons the frame with a message box.
TEST_F(ShellTest, AThrownTextAbandonsTheFrameAndShowsIt) {
    const struct {
        bool runOut;
        const char* shown;
    } cases[] = {{false, "Error: Failed CCounter::Move Test\n"},
                 {true, "Error: Failed RunFrame out of memory\n"}};
    // Counts the frames that completed; an abandoned one must not advance g_FrameCount.
    int frames = 0;
    for (const auto& c : cases) {
        CCounter* counter = new CCounter;
        counter->m_throw = !c.runOut;
        counter->m_runOut = c.runOut;
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunFrame(), 0);
        // In this headless run the message box text arrives on stderr.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.shown);
        EXPECT_EQ(g_FrameCount, frames);
        EXPECT_EQ(counter->m_renders, 0);

        counter->m_throw = counter->m_runOut = false;
        EXPECT_EQ(RunFrame(), 1);  // the next frame runs normally
        EXPECT_EQ(counter->m_renders, 1);
        EXPECT_EQ(g_FrameCount, ++frames);
        counter->Kill();
    }
}

TEST_F(ShellTest, ReadoutAveragesTheLastTenRates) {
    // The newest rate goes into the last slot. Measured from stamp 0, this first interval is very
    // long, hence a rate below 1.
    RunFrame();
    EXPECT_LT(g_FpsSamples[FPS_SAMPLE_COUNT - 1], 1.0f);  // the first frame measures from stamp 0
    // Ten more frames push that first sample out of the array.
    for (int i = 0; i < FPS_SAMPLE_COUNT; ++i) RunFrame();
    // Stamps are in microseconds: an interval of 16668 gives 1000000 / 16668, about 59.995 frames
    // per second.
    for (float sample : g_FpsSamples) EXPECT_NEAR(sample, 1e6 / 16668, 0.01);
}

// F2's readout: the mean of the last ten measured rates, halved in 30 FPS mode, where only every
// second frame is drawn. The headless clock runs frames of 16,668 us, 59.99 a second.
TEST_F(ShellTest, TheRateReadoutShowsTheFramesDrawnEachSecond) {
    g_Scene = -1;  // no scene: the readout is all there is to see
    g_ShowFps = 1;
    const struct {
        int fps60;
        char shown[2];
    } cases[] = {{1, {'5', '9'}}, {0, {'2', '9'}}};
    auto digitsOf = [](const TestPicture& screen) {
        std::vector<unsigned char> pixels;
        for (int y = 410; y < 442; ++y)
            for (int x = 110; x < 160; ++x)
                for (int c = 0; c < 3; ++c)
                    pixels.push_back(static_cast<unsigned char>(screen.Channel(x, y, c)));
        return pixels;
    };
    for (const auto& c : cases) {
        g_Fps60 = c.fps60;
        for (int i = 0; i < 2 * FPS_SAMPLE_COUNT; ++i) RunFrame();
        const TestPicture readout = ReadPresentedScreen();
        EXPECT_GT(readout.LitPixels(110, 410, 160, 442), 0) << "two digits after FPS:";
        g_DirectX8.BeginRender();
        g_Font.Draw(110, 410, c.shown[0], 0);
        g_Font.Draw(135, 410, c.shown[1], 0);
        g_DirectX8.EndRender();
        EXPECT_TRUE(digitsOf(readout) == digitsOf(ReadPresentedScreen()))
            << "shows " << c.shown[0] << c.shown[1] << " in " << (c.fps60 ? 60 : 30) << " FPS mode";
    }
}

}  // namespace
