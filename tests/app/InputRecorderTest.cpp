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

// Drives eight frames of overridden input through CInput into the recorder, compares the file byte
// for byte, then loads it as a script to show that the origin survives the round trip.
TEST(InputRecorderTest, WritesOneLinePerChangeThatReplaysTheSameButtons) {
    GetPlatformConfig().headless = true;
    const std::string path = TestTempPath("recording.txt");
    CInputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path, error)) << error;
    recorder.Begin(CInputScript::Origin{77, 30, 1500, "0.51"});

    // What the player held in each frame (keyboard keys and joystick buttons
    // alike), and the window keys handled before some frames.
    const std::vector<std::vector<int>> held = {
        {}, {VK_RIGHT}, {VK_RIGHT}, {VK_NUMPAD6, 'Z'}, {VK_NUMPAD6, 'Z'}, {}, {'C', 'V', VK_UP}, {}};
    // Starts from the idle joystick so that the axes stay centred; the loop changes nothing but
    // dwButtons.
    JOYINFOEX joystick = CInputScript::Idle().joystick;
    PlatformOverrideJoystick(&joystick);
    CInput input;
    for (int frame = 0; frame < static_cast<int>(held.size()); ++frame) {
        // Window keys are reported before Frame gets the same number, and so join that frame's
        // line. Frame 4 holds the same buttons as frame 3 and would have no line without F1 and
        // F2; its line still repeats Right Z because a line replaces the whole earlier state.
        if (frame == 0) recorder.WindowKey(0, VK_F12);
        if (frame == 4) {
            recorder.WindowKey(4, VK_F1);
            recorder.WindowKey(4, 'Z');  // a game key is no window key
            recorder.WindowKey(4, VK_F2);
        }
        BYTE keys[256] = {};
        for (int vk : held[frame]) keys[vk] = 0x80;
        joystick.dwButtons = frame == 5 ? 0b10 : 0;  // the missile on the joystick
        // Both overrides must be in place before Update, which takes the button state that Frame
        // then records.
        PlatformOverrideJoystick(&joystick);
        PlatformOverrideKeyboard(keys);
        input.Update();
        recorder.Frame(frame, input);
    }
    // Closing at frame 8 adds the final "8 Esc", which ends the replay there.
    ASSERT_TRUE(recorder.Close(8, error)) << error;
    PlatformOverrideKeyboard(nullptr);
    PlatformOverrideJoystick(nullptr);
    GetPlatformConfig().headless = false;

    // Frame 2 repeats frame 1 and gets no line. Buttons are written under one name whatever the
    // source: numpad 6 becomes Right, the second joystick button becomes X. The bare 7 releases
    // everything.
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

// The seed must fit 32 unsigned bits: 4294967295 passes, 4294967296 does not. A rate of 45 or a
// missing hi also spoils the origin, while a trailing carriage return is accepted.
TEST(InputScriptTest, OnlyAWholeOriginLineMakesARecording) {
    const struct {
        const char* first;
        bool recording;
    } cases[] = {
        {"# zephyrdash 0.51 recording: seed=4294967295 fps=60 hi=0\r", true},
        {"# zephyrdash 0.51 recording: seed=1 fps=30 hi=2147483647", true},
        {"# zephyrdash 0.51 recording: seed=1 fps=45 hi=0", false},
        {"# zephyrdash 0.51 recording: seed=1 fps=60", false},
        {"# zephyrdash 0.51 recording: seed=-1 fps=60 hi=0", false},
        {"# zephyrdash 0.51 recording: seed=4294967296 fps=60 hi=0", false},
        {"# zephyrdash 0.51 recording: seed=x fps=60 hi=0", false},
        {"# a hand-written script", false},
        {"0 Z", false},
    };
    for (const auto& c : cases) {
        CInputScript script;
        std::string error;
        // A spoiled origin is no parse error: the line counts as a comment and the script still
        // plays.
        ASSERT_TRUE(script.Parse(std::string(c.first) + "\n10 Z\n", "r.txt", error)) << error;
        EXPECT_EQ(script.GetOrigin().has_value(), c.recording) << c.first;
        EXPECT_NE(script.At(10), nullptr);
    }
}

}  // namespace
