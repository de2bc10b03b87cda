// Dialog 129 through the layer: the window it opens, and the player's keys
// and clicks as SDL events on that window.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlatformConfig.h"
#include "TestTempPath.h"
#include "app/ConfigDialog.h"
#include "app/WinMain.h"
#include "win/PlatformDialog.h"
#include "win/PlatformWindow.h"

namespace {

// Control indexes in dialog 129's template.
const int OK_BUTTON = 0;
// The tests below use 1 for the 60 fps button and 3 for the group box.
const int FPS30_BUTTON = 2;

// What the player does once the dialog is up, as events pushed on its window.
std::function<void(HWND)> s_player;

// The game's procedure runs first, so the player meets a dialog that is already set up. The events
// have to be queued from in here, because the call that opens the dialog does not return until it
// has ended.
INT_PTR PlayerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const INT_PTR result = ConfigDialogProc(dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG && s_player) s_player(dialog);
    return result;
}

// An SDL event names its window by id, so the pushed events carry this one to be addressed to the
// dialog.
Uint32 WindowId(HWND dialog) { return SDL_GetWindowID(PlatformSdlWindow(dialog)); }

// Queues a press and a release. Only the scancode and the modifiers are filled in and the key
// symbol stays 0, so the dialog has to work from those two.
void PushKey(HWND dialog, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = WindowId(dialog);
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        SDL_PushEvent(&event);
    }
}

// Clicks the middle of the control: edges at 10 and 30 give x = 20. When the rectangle is not
// found, the assertion leaves only this function, so no click is queued.
void PushClick(HWND dialog, int controlIndex) {
    RECT r{};
    ASSERT_TRUE(PlatformGetDialogItemRect(dialog, controlIndex, &r));
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = WindowId(dialog);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = (r.left + r.right) / 2;
        event.button.y = (r.top + r.bottom) / 2;
        SDL_PushEvent(&event);
    }
}

// Closes this one window, unlike the SDL_QUIT in a later test, which names no window.
void PushWindowClose(HWND dialog) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = WindowId(dialog);
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
}

class ConfigDialogTest : public ::testing::Test {
  protected:
    // Both settings are globals that outlive a test, so they are put back before each one.
    void SetUp() override {
        GetPlatformConfig().headless = false;  // the dialog opens on the offscreen display
        RegisterConfigDialog();
        g_Fps60 = 1;
    }
    void TearDown() override {
        // The player may hold references to locals of the test that has just ended, so it must not
        // stay set.
        s_player = nullptr;
        g_Fps60 = 1;
    }
    // Blocks until the dialog ends, so s_player has to be set before the call. The tests expect 1
    // however the dialog was closed; the chosen mode is read from g_Fps60.
    static INT_PTR Run() {
        return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CONFIG), nullptr,
                               PlayerDialogProc, 0);
    }
};

// The player's locale as LANG alone; undone when the test ends.
class PlayerLanguage {
  public:
    explicit PlayerLanguage(const char* lang) {
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        setenv("LANG", lang, 1);
    }
    ~PlayerLanguage() { unsetenv("LANG"); }
};

TEST_F(ConfigDialogTest, OpensItsOwnWindowWithSixtyFpsCheckedAndTheControlsInPlace) {
    const PlayerLanguage language("ja_JP.UTF-8");
    s_player = [](HWND dialog) {
        SDL_Window* window = PlatformSdlWindow(dialog);
        ASSERT_NE(window, nullptr);
        EXPECT_STREQ(SDL_GetWindowTitle(window), "ZephyrdashX Ver0.51 コンフィグ");
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FPS60), static_cast<UINT>(BST_CHECKED));
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FPS30), static_cast<UINT>(BST_UNCHECKED));
        // OK sits under the radio buttons, the group box to their right, all
        // inside the window.
        RECT ok{}, fps60{}, fps30{}, group{}, close{};
        ASSERT_TRUE(PlatformGetDialogItemRect(dialog, OK_BUTTON, &ok));
        ASSERT_TRUE(PlatformGetDialogItemRect(dialog, 1, &fps60));
        ASSERT_TRUE(PlatformGetDialogItemRect(dialog, FPS30_BUTTON, &fps30));
        ASSERT_TRUE(PlatformGetDialogItemRect(dialog, 3, &group));
        ASSERT_TRUE(PlatformGetDialogItemRect(dialog, PLATFORM_CLOSE_BOX, &close));
        EXPECT_LT(fps60.bottom, fps30.top);
        EXPECT_LT(fps30.bottom, ok.top);
        EXPECT_LT(fps60.right, group.left + 2);
        // 50 x 14 dialog units against 105 x 10: the ratio survives scaling.
        EXPECT_NEAR(double(ok.right - ok.left) / (fps60.right - fps60.left), 50.0 / 105, 0.02);
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        EXPECT_LE(group.right, width);
        EXPECT_LE(ok.bottom, height);
        EXPECT_LT(close.bottom, fps60.top) << "the close box is in the caption bar";
        PushKey(dialog, SDL_SCANCODE_RETURN);
    };
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(g_Fps60, 1);
}

// One row of the table below: play becomes s_player for a single run, and name labels any failure
// in it.
struct PlayerCase {
    const char* name;
    std::function<void(HWND)> play;
    int fps60;  // g_Fps60 once the dialog has ended
};

TEST_F(ConfigDialogTest, KeysAndClicksChooseTheModeAndCloseTheDialog) {
    const std::vector<PlayerCase> cases = {
        {"Enter keeps 60", [](HWND d) { PushKey(d, SDL_SCANCODE_RETURN); }, 1},
        {"numeric-pad Enter", [](HWND d) { PushKey(d, SDL_SCANCODE_KP_ENTER); }, 1},
        {"OK clicked", [](HWND d) { PushClick(d, OK_BUTTON); }, 1},
        {"the window closed", [](HWND d) { PushWindowClose(d); }, 1},
        {"arrows down to 30, then Enter",
         [](HWND d) {
             // It takes two presses to reach 30, which fits a focus that starts on OK: the first
             // goes to the 60 button, the second to the 30 button.
             PushKey(d, SDL_SCANCODE_DOWN);
             PushKey(d, SDL_SCANCODE_DOWN);
             PushKey(d, SDL_SCANCODE_RETURN);
         },
         0},
        {"arrows down to 30 and back up to 60",
         [](HWND d) {
             PushKey(d, SDL_SCANCODE_DOWN);
             PushKey(d, SDL_SCANCODE_DOWN);
             // Moving between the radio buttons also checks them, so Up alone brings 60 back
             // without a further key.
             PushKey(d, SDL_SCANCODE_UP);
             PushKey(d, SDL_SCANCODE_RETURN);
         },
         1},
        {"Tab to the checked radio button, then down to 30",
         [](HWND d) {
             // Tab leads to the checked 60 button, so a single Down is enough from there.
             PushKey(d, SDL_SCANCODE_TAB);
             PushKey(d, SDL_SCANCODE_DOWN);
             PushKey(d, SDL_SCANCODE_RETURN);
         },
         0},
        {"30 clicked, then the close box",
         [](HWND d) {
             // Closing the window keeps the choice already made, so the result is 0 and not the 60
             // fps it started with.
             PushClick(d, FPS30_BUTTON);
             PushClick(d, PLATFORM_CLOSE_BOX);
         },
         0},
        {"Esc does nothing: the keys after it still choose 30",
         [](HWND d) {
             // If Esc ended the dialog, the run would finish with 60 fps still chosen and the
             // expected 0 would not come.
             PushKey(d, SDL_SCANCODE_ESCAPE);
             PushKey(d, SDL_SCANCODE_DOWN);
             PushKey(d, SDL_SCANCODE_DOWN);
             PushKey(d, SDL_SCANCODE_RETURN);
         },
         0},
        {"Alt+F4 closes",
         [](HWND d) {
             PushKey(d, SDL_SCANCODE_DOWN);
             PushKey(d, SDL_SCANCODE_DOWN);
             // No Alt key is pressed here; the modifier travels in the F4 event itself.
             PushKey(d, SDL_SCANCODE_F4, KMOD_LALT);
         },
         0},
    };
    for (const PlayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A row that chose 30 leaves 0 behind, and a later row expecting 0 could then pass without
        // choosing anything.
        g_Fps60 = 1;
        s_player = c.play;
        EXPECT_EQ(Run(), 1);
        EXPECT_EQ(g_Fps60, c.fps60);
    }
}

TEST_F(ConfigDialogTest, AQuitDuringTheDialogAlsoClosesTheWindowAfterIt) {
    s_player = [](HWND) {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    };
    // The quit ends the dialog like any other close, but it must not be used up by it: the window
    // made next has to be closed too.
    EXPECT_EQ(Run(), 1);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    // The code 3 is posted only when this window is destroyed, so finding it in WM_QUIT proves
    // that the window was closed and not merely that some quit message arrived.
    wc.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_DESTROY) PostQuitMessage(3);
        return DefWindowProcA(window, message, wParam, lParam);
    };
    wc.lpszClassName = "AfterTheDialog";
    RegisterClassExA(&wc);
    GetPlatformConfig().headless = true;
    ASSERT_NE(CreateWindowExA(0, "AfterTheDialog", "", 0, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    MSG msg{};
    int quit = -1;
    // Peeking ends the loop when the queue is empty; quit then stays -1 and the test fails, where
    // a blocking read would hang.
    while (quit < 0 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message == WM_QUIT)
            quit = static_cast<int>(msg.wParam);
        else
            DispatchMessageA(&msg);
    EXPECT_EQ(quit, 3);
    GetPlatformConfig().headless = false;
}

// Fontconfig limited to the Latin faces, as on a system without Japanese
// fonts; undone when the test ends.
class LatinFontsOnly {
  public:
    // Fontconfig reads the file FONTCONFIG_FILE names in place of the system's main one. The font
    // cache goes into the same folder, so removing that folder cleans up everything.
    LatinFontsOnly() : m_folder(TestTempPath("latin-fonts")) {
        std::filesystem::create_directories(m_folder);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the variable points to it.
        std::ofstream(m_folder + "/fonts.conf")
            << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
            << "  <dir>" << LATIN_FONTS << "</dir>\n  <cachedir>" << m_folder << "/cache</cachedir>\n"
            << "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n";
        setenv("FONTCONFIG_FILE", (m_folder + "/fonts.conf").c_str(), 1);
    }
    ~LatinFontsOnly() {
        unsetenv("FONTCONFIG_FILE");
        std::filesystem::remove_all(m_folder);
    }
    static constexpr const char* LATIN_FONTS = "/usr/share/fonts/truetype/dejavu";

  private:
    std::string m_folder;
};

// Japanese texts only for a Japanese locale with a face that has them; English otherwise. The
// same controls answer in either language.
TEST_F(ConfigDialogTest, TheDialogSpeaksThePlayersLanguageWhereAFaceHasItsTexts) {
    const bool latinFonts = std::filesystem::is_directory(LatinFontsOnly::LATIN_FONTS);
    const struct {
        const char* lang;
        bool latinFontsOnly;
        const char* title;
    } cases[] = {
        {"ja_JP.UTF-8", false, "ZephyrdashX Ver0.51 コンフィグ"},
        {"en_US.UTF-8", false, "ZephyrdashX Ver0.51 Config"},
        {"C", false, "ZephyrdashX Ver0.51 Config"},
        {"ja_JP.UTF-8", true, "ZephyrdashX Ver0.51 Config"},
    };
    for (const auto& c : cases) {
        if (c.latinFontsOnly && !latinFonts) continue;
        const PlayerLanguage language(c.lang);
        std::unique_ptr<LatinFontsOnly> latinOnly(c.latinFontsOnly ? new LatinFontsOnly : nullptr);
        std::string title;
        s_player = [&](HWND dialog) {
            title = SDL_GetWindowTitle(PlatformSdlWindow(dialog));
            PushClick(dialog, FPS30_BUTTON);
            PushKey(dialog, SDL_SCANCODE_RETURN);
        };
        g_Fps60 = 1;
        EXPECT_EQ(Run(), 1) << c.lang;
        EXPECT_EQ(title, c.title) << c.lang << (c.latinFontsOnly ? " without a Japanese face" : "");
        EXPECT_EQ(g_Fps60, 0) << c.lang << ": the same controls answer";
    }
}

TEST_F(ConfigDialogTest, HeadlessTheDialogClosesAtOnceWithSixtyFps) {
    GetPlatformConfig().headless = true;
    // There is no SDL window to push events on, so nothing is queued and the dialog has to end by
    // itself.
    s_player = [](HWND dialog) { EXPECT_EQ(PlatformSdlWindow(dialog), nullptr); };
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(g_Fps60, 1);
    GetPlatformConfig().headless = false;
}

TEST_F(ConfigDialogTest, EscSendsNothingTheProcedureActsOn) {
    // Windows dialogs report Esc as an IDCANCEL command. The result 0 means that the procedure did
    // not handle it.
    EXPECT_EQ(ConfigDialogProc(nullptr, WM_COMMAND, IDCANCEL, 0), 0);
    EXPECT_EQ(g_Fps60, 1);
}

}  // namespace
