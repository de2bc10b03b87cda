// Whole-game runs with a pause during the opening. The opening's step counts on while the game
// is paused, so the title starts on time and the opening's object, held back by the pause, lives
// on under it until its own age runs out.
#include <gtest/gtest.h>

#include "GameRun.h"

namespace {

// The pause (C) goes on at frame 100 and off at frame 300: the opening's object is 200 frames
// behind, in its emblem and fade to black, for the title's first 200 frames.
const char PAUSED_OPENING[] = "100 C\n101\n300 C\n301\n";
// Title frame 122, with the opening's object still drawing under the title.
const int SHOT = 1127 + 122;

bool IsLit(const TestPicture& shot, int x, int y) {
    const unsigned char* p = &shot.rgb[(y * shot.width + x) * 3];
    return p[0] + p[1] + p[2] > 60;
}

TEST(ScenesPauseTest, TheOpeningKeptAliveByAPauseLeavesTheTitlesWalkersInSight) {
    const GameRun paused = RunHeadlessGame("paused_opening", SHOT + 1, PAUSED_OPENING, {SHOT});
    const GameRun plain = RunHeadlessGame("plain_opening", SHOT + 1, "", {SHOT});
    ASSERT_EQ(paused.status, 0) << paused.errors;
    ASSERT_EQ(plain.status, 0) << plain.errors;
    ASSERT_EQ(paused.trace.at(200).Int("pause"), 1);
    EXPECT_EQ(paused.FirstFrame("scene", 1), plain.FirstFrame("scene", 1)) << "the title starts on time";

    // Below the emblem the walkers cross the picture. The opening's emblem and fade, drawn before
    // the title, must not wipe them out: where the title alone shows a walker, so does the title
    // over the opening (lit by the opening's light as well, so a little brighter).
    const TestPicture& withOpening = paused.shots.at(SHOT);
    const TestPicture& alone = plain.shots.at(SHOT);
    ASSERT_TRUE(withOpening.Loaded());
    ASSERT_TRUE(alone.Loaded());
    int walker = 0, shown = 0;
    for (int y = 290; y < 416; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (!IsLit(alone, x, y)) continue;
            ++walker;
            shown += IsLit(withOpening, x, y);
        }
    }
    EXPECT_GT(walker, 1000) << "pixels of the walkers in the picture";
    EXPECT_GT(shown, walker * 9 / 10) << "of " << walker << " walker pixels";
}

}  // namespace
