// run.sh on a machine without a display: the built-in pilot plays a minute, and the pictures
// from 30 s on show the game in play, not the opening or the mostly black title screen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "GameProcess.h"
#include "TestPicture.h"

namespace {

// A picture of play is lit almost everywhere by the stage's ground; the opening's night and the
// title screen are mostly black.
bool ShowsPlay(const TestPicture& picture) {
    int lit = 0;
    for (int y = 0; y < picture.height; y++)
        for (int x = 0; x < picture.width; x++) lit += picture.Brightness(x, y) >= 24;
    return picture.Loaded() && lit >= picture.width * picture.height * 6 / 10;
}

TEST(HeadlessRun, ThePilotPlaysAndTheLastPicturesShowPlay) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const std::string folder = TestTempPath("headless-run");
    std::filesystem::remove_all(folder);
    const game_process::RunResult result =
        game_process::RunProgram(ZD_SOURCE_DIR "/tools/headless_run.sh", {ZD_BINARY_DIR, folder});
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_NE(result.output.find("After 60 s the pilot is in stage 1 with a score of "), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find(std::filesystem::canonical(folder).string()), std::string::npos)
        << result.output;

    EXPECT_FALSE(ShowsPlay(TestPicture::Load(folder + "/20s.png"))) << "20 s is the title screen";
    for (const char* name : {"30s.png", "40s.png", "50s.png", "60s.png"}) {
        EXPECT_TRUE(ShowsPlay(TestPicture::Load(folder + "/" + name))) << name;
    }
    // Six half-size pictures, three to a row, with a border of 4 pixels.
    const TestPicture sheet = TestPicture::Load(folder + "/contact-sheet.png");
    EXPECT_EQ(sheet.width, 3 * 320 + 4 * 4);
    EXPECT_EQ(sheet.height, 2 * 240 + 3 * 4);
    std::filesystem::remove_all(folder);
}

}  // namespace
