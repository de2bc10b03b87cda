// A whole game lost with the shot button held: the game-over sequence, the return to the title
// and the next game, which the held button starts at once. Drawn at 30 frames per second: the
// game still runs every frame, only every second one is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameRun.h"

namespace {

const int FRAMES = 6100;
const int FIRST_SHOT = 3000;
const int SHOT_STEP = 100;

// The first screenshot frame at or after the given frame.
int ShotFrameFrom(int frame) {
    return FIRST_SHOT + (std::max(frame - FIRST_SHOT, 0) + SHOT_STEP - 1) / SHOT_STEP * SHOT_STEP;
}

TEST(ScenesGameOverTest, TheLostGameShowsGameOverAndReturnsToTheTitle) {
    std::vector<int> shots;
    for (int frame = FIRST_SHOT; frame < FRAMES; frame += SHOT_STEP) shots.push_back(frame);
    const GameRun run = RunHeadlessGame("game_over", FRAMES, "1140 Z\n", shots, {"--fps30"}, true);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(static_cast<int>(run.trace.size()), FRAMES);
    std::cout << "screenshots in " << run.directory << "\n";

    const int lost = run.FirstFrame("state", 8);
    const int ended = run.FirstFrame("state", 32);
    ASSERT_GT(lost, 0) << "the player loses every life";
    // The stage ends the game 1326 frames after the last life was lost, and the controller
    // returns to the title in the next frame.
    EXPECT_EQ(ended, lost + 1326);
    ASSERT_LT(ended + 1, FRAMES);
    const GameTraceLine& back = run.trace[ended + 1];
    EXPECT_EQ(back.Int("scene"), 1);
    EXPECT_EQ(back.Int("stage"), 0);
    EXPECT_EQ(back.Int("lives"), 3);
    EXPECT_EQ(back.Int("score"), 0);

    int best = 0;
    for (int frame = 0; frame <= ended; ++frame) {
        const GameTraceLine& line = run.trace[frame];
        best = std::max(best, line.Int("score"));
        ASSERT_EQ(line.Int("hi"), best) << "frame " << frame << ": a new best is the high score at once";
    }
    EXPECT_GT(best, 0) << "the held button shot enemies down";
    EXPECT_EQ(back.Int("hi"), best);

    // The title starts the next game as early as it allows, the button being still held: title
    // frame t is game frame ended + 1 + t, start is accepted at t = 33, the fade-out takes 85
    // frames and the step leaves the title one frame after that.
    const int nextGame = ended + 1 + 33 + 85 + 1;
    ASSERT_LT(nextGame + 1, FRAMES);
    EXPECT_EQ(run.trace[nextGame - 1].Int("scene"), 1);
    EXPECT_EQ(run.trace[nextGame].Int("scene"), 2);
    EXPECT_EQ(run.trace[nextGame + 1].Int("stage"), 1);
    EXPECT_EQ(run.trace[nextGame + 1].Int("lives"), 3);
    EXPECT_EQ(run.trace[nextGame + 1].Int("hi"), best);

    // GAME OVER stands in the middle of the screen until the fade-out darkens it.
    const TestPicture& caption = run.shots.at(ShotFrameFrom(lost + 10));
    ASSERT_TRUE(caption.Loaded());
    EXPECT_GT(caption.MeanBrightness(200, 210, 432, 242), caption.MeanBrightness(200, 260, 432, 292) + 20.0);
}

}  // namespace
