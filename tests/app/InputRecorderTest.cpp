// Recordings: the buttons read and the window keys handled, written as an
// input script that replays them, with the run's origin on the first line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PlatformConfig.h"
#include "PlatformUserFiles.h"
#include "TestTempPath.h"
#include "app/CInputRecorder.h"
#include "app/CInputScript.h"
#include "framework/CInput.h"
#include "win/PlatformInputOverride.h"

namespace {

// The read's result and error text are dropped, so a failed read shows up only as text that
// differs from what the caller expects.
std::string ReadAll(const std::string& path) {
    std::string text, error;
    PlatformReadFile(path, text, error);
    return text;
}

TEST(InputRecorderTest, WritesOneLinePerChangeThatReplaysTheSameButtons) {
    GetPlatformConfig().headless = true;
    const std::string path = TestTempPath("recording.txt");
    CInputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path, error)) << error;
    recorder.Begin(CRecordingHeader{77, 30, 1500, "0.51"});

    // What the player held in each frame (keyboard keys and joystick buttons
    // alike), and the window keys handled before some frames.
    const std::vector<std::vector<int>> held = {
        {}, {VK_RIGHT}, {VK_RIGHT}, {VK_NUMPAD6, 'Z'}, {VK_NUMPAD6, 'Z'}, {}, {'C', 'V', VK_UP}, {}};
    JOYINFOEX joystick = CInputScript::Idle().joystick;
    PlatformOverrideJoystick(&joystick);
    CInput input;
    for (int frame = 0; frame < static_cast<int>(held.size()); ++frame) {
        if (frame == 0) recorder.WindowKey(0, VK_F12);
        if (frame == 4) {
            recorder.WindowKey(4, VK_F1);
            recorder.WindowKey(4, 'Z');  // a game key is no window key
            recorder.WindowKey(4, VK_F2);
        }
        BYTE keys[256] = {};
        for (int vk : held[frame]) keys[vk] = 0x80;
        joystick.dwButtons = frame == 5 ? 0b10 : 0;  // the missile on the joystick
        PlatformOverrideJoystick(&joystick);
        PlatformOverrideKeyboard(keys);
        input.Update();
        recorder.Frame(frame, input);
    }
    ASSERT_TRUE(recorder.Close(8, error)) << error;
    PlatformOverrideKeyboard(nullptr);
    PlatformOverrideJoystick(nullptr);
    GetPlatformConfig().headless = false;

    EXPECT_EQ(ReadAll(path),
              "# zephyrdash 0.51 recording: seed=77 fps=30 hi=1500\n"
              "0 F12\n"
              "1 Right\n"
              "3 Right Z\n"
              "4 Right Z F1 F2\n"
              "5 X\n"
              "6 Up C V\n"
              "7\n"
              "8 Esc\n");
    CInputScript script;
    ASSERT_TRUE(script.Load(path, error)) << error;
    ASSERT_TRUE(script.GetOrigin().has_value());
    EXPECT_EQ(script.GetOrigin()->seed, 77u);
    EXPECT_EQ(script.GetOrigin()->fps, 30);
    EXPECT_EQ(script.GetOrigin()->highScore, 1500);
    EXPECT_EQ(script.GetOrigin()->version, "0.51");
    EXPECT_TRUE(script.Warnings().empty());
    std::remove(path.c_str());
}

TEST(InputRecorderTest, ARunEndedByEscEndsOnceAndAFileThatCannotBeMadeIsAnError) {
    const std::string path = TestTempPath("recording_esc.txt");
    CInputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path, error));
    // Esc is already recorded at frame 0, so Close(0) must not add a second Esc line.
    recorder.WindowKey(0, VK_ESCAPE);
    ASSERT_TRUE(recorder.Close(0, error));
    EXPECT_EQ(ReadAll(path), "0 Esc\n");  // no origin: the game never started
    std::remove(path.c_str());

    CInputRecorder nowhere;
    EXPECT_FALSE(nowhere.Open("/nonexistent/folder/rec.txt", error));
    EXPECT_EQ(error, "cannot write the recording /nonexistent/folder/rec.txt");
}

// A first line that says it is a recording's but cannot be read is named,
// and the script replays without it; other first lines are no recording's.
TEST(InputScriptTest, OnlyAWholeOriginLineMakesARecordingAndABrokenOneIsNamed) {
    const struct {
        const char* first;
        bool recording;
        const char* problem;  // null: none
    } cases[] = {
        {"# zephyrdash 0.51 recording: seed=4294967295 fps=60 hi=0\r", true, nullptr},
        {"# zephyrdash 0.51 recording: seed=1 fps=30 hi=2147483647", true, nullptr},
        {"# zephyrdash 0.9 recording: seed=1 fps=30 hi=0 lives=3", true, nullptr},  // a later key
        {"# zephyrdash 0.51 recording: seed=1 fps=45 hi=0", false, "fps is 45, not 60 or 30"},
        {"# zephyrdash 0.51 recording: seed=1 fps=60", false, "no hi="},
        {"# zephyrdash 0.51 recording: fps=60 hi=3", false, "no seed="},
        {"# zephyrdash 0.51 recording: seed=-1 fps=60 hi=0", false, "cannot read 'seed=-1'"},
        {"# zephyrdash 0.51 recording: seed=4294967296 fps=60 hi=0", false, "cannot read 'seed=4294967296'"},
        {"# zephyrdash 0.51 recording: seed=1 fps=60 hi=2147483648", false, "cannot read 'hi=2147483648'"},
        {"# zephyrdash 0.51 recording: seed=\x1b[2J fps=60 hi=0", false, "cannot read 'seed=\\x1b[2J'"},
        {"# zephyrdash  recording: seed=1 fps=30 hi=0", true, nullptr},  // no version
        {"# zephyrdash recording: seed=1 fps=30 hi=0", false, nullptr},  // no space for one
        {"# a hand-written script", false, nullptr},
        {"# zephyrdash makes a good test", false, nullptr},
        {"0 Z", false, nullptr},
    };
    for (const auto& c : cases) {
        CInputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse(std::string(c.first) + "\n10 Z\n11 Esc\n", "r.txt", error)) << error;
        EXPECT_EQ(script.GetOrigin().has_value(), c.recording) << c.first;
        EXPECT_NE(script.At(10), nullptr);
        const std::vector<std::string> expected =
            c.problem ? std::vector<std::string>{"r.txt:1: the recording's first line cannot be read (" +
                                                 std::string(c.problem) +
                                                 "): it replays without its seed, mode and high score"}
                      : std::vector<std::string>{};
        EXPECT_EQ(script.Warnings(), expected) << c.first;
    }
}

// A recording always ends with the Esc that ended its run: one without it
// was cut short, which is named at its last line; it still replays.
TEST(InputScriptTest, ARecordingCutShortIsNamedAtItsLastLine) {
    const std::string header = "# zephyrdash 0.51 recording: seed=1 fps=60 hi=0\n";
    const std::string cut =
        "r.txt:3: the recording ends here without the Esc that ends every recording: it was cut short";
    const struct {
        std::string text;
        std::vector<std::string> warnings;
    } cases[] = {
        {header + "0 F12\n40 Z\n90 Z Esc\n", {}},
        {header + "0 F12\n40 Z\n90 Z Esc", {}},  // only the last newline lost
        {header + "0 F12\n40 Z\n\n# a comment\n", {cut}},
        {header + "0 F12\n40 Z\n90 ",
         {"r.txt:4: the recording ends here without the Esc that ends every recording: it was cut short"}},
        {header,
         {"r.txt:1: the recording ends here without the Esc that ends every recording: it was cut short"}},
        {"# zephyrdash 0.51 recording: seed=1\n0 Z\n",
         {"r.txt:1: the recording's first line cannot be read (no fps=): it replays without its seed, mode "
          "and high score",
          "r.txt:2: the recording ends here without the Esc that ends every recording: it was cut short"}},
        {"# a hand-written script\n0 Z\n40 X\n", {}},  // scripts need no Esc
    };
    for (const auto& c : cases) {
        CInputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse(c.text, "r.txt", error)) << error;
        EXPECT_EQ(script.Warnings(), c.warnings) << c.text;
    }
}

}  // namespace
