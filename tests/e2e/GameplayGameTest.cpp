#include <gtest/gtest.h>

#include <string>

#include "GameRun.h"

namespace {

const int SCENE_TITLE = 1;
const int SCENE_GAME = 2;
const int STAGE_CLEAR = 4;
const int STAGE_GAMEOVER = 8;
const int STAGE_BOSS = 16;
const int STAGE_GAMEOVER_END = 32;
const int PLAYER_PLAY = 2;
const int PLAYER_DOWN = 4;

// The opening film runs 1128 frames; the start button then opens the game.
const int START_AT = 1200;

// Holds the shot and missile buttons from the title on and flies a fixed
// pattern that starts at the left edge every time, whatever the craft was
// doing: to the centre, a long stay there (the boss's place), then a sweep
// across, so that the enemies that never leave by themselves are shot too.
std::string ShootingScript(bool hitChecksOff) {
    std::string script = hitChecksOff ? "0 F12\n" : "";
    script += std::to_string(START_AT) + " Z X\n";
    const struct {
        const char* held;
        int frames;
    } pattern[] = {{"Z X Left", 100}, {"Z X Right", 46}, {"Z X", 150},
                   {"Z X Right", 30}, {"Z X Left", 60},  {"Z X Right", 30}};
    for (int frame = START_AT + 100; frame < 60000;) {
        for (const auto& step : pattern) {
            script += std::to_string(frame) + " " + step.held + "\n";
            frame += step.frames;
        }
    }
    return script;
}

TEST(GameplayGame, UnguardedPlayerLosesEveryLifeAndTheGameReturnsToTheTitle) {
    // Start with the keyboard, then a short flight on the joystick: right, back left, then still.
    const std::string script = std::to_string(START_AT) + " Z\n" + std::to_string(START_AT + 100) + "\n" +
                               "1750 Joy1 JoyRight\n1780 Joy1 JoyLeft\n1810\n";
    GameRun run = RunHeadlessGame("gameover", 9000, script, {}, {"--no-draw"});
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.trace.size(), 9000u);
    ASSERT_EQ(run.trace[1750].Int("player"), PLAYER_PLAY);
    EXPECT_NEAR(run.trace[1779].Float("px") - run.trace[1749].Float("px"), 30 * 0.088f, 0.01f);
    EXPECT_NEAR(run.trace[1809].Float("px"), run.trace[1749].Float("px"), 0.01f);
    int inGame = run.FirstFrame("scene", SCENE_GAME);
    ASSERT_GT(inGame, 0);
    int lost = run.FirstFrame("state", STAGE_GAMEOVER, inGame);
    ASSERT_GT(lost, 0);
    // Lives drop one by one before the game is lost.
    int lastLives = 3, drops = 0;
    for (int f = inGame; f <= lost + 1; f++) {
        int lives = run.trace[f].Int("lives");
        if (lives < lastLives) drops++;
        lastLives = lives;
    }
    EXPECT_EQ(drops, 3);
    EXPECT_EQ(run.trace[lost + 10].Int("player"), PLAYER_DOWN);
    // 1326 frames after the loss the stage reports the end; the title follows.
    EXPECT_EQ(run.FirstFrame("state", STAGE_GAMEOVER_END, lost), lost + 1326);
    int title = run.FirstFrame("scene", SCENE_TITLE, lost);
    EXPECT_GT(title, lost + 1326);
    EXPECT_LE(title, lost + 1330);
}

TEST(GameplayGame, ShootingWithoutHitChecksClearsBothStagesAndReachesTheClosingPicture) {
    // Pictures of stage 1 in play, its boss fight, and stage 2 in play.
    // The whole game on the device that draws nothing; the pictures from a drawn run of the same
    // game up to the last of them, whose trace matches it frame by frame.
    const int stage1Shot = 4000, boss1Shot = 12000, stage2Shot = 20000;
    GameRun run = RunHeadlessGame("clear", 33500, ShootingScript(true), {}, {"--no-draw"});
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.trace.size(), 33500u);
    GameRun drawn = RunHeadlessGame("clear_drawn", stage2Shot + 1, ShootingScript(true),
                                    {stage1Shot, boss1Shot, stage2Shot});
    ASSERT_EQ(drawn.status, 0) << drawn.errors;
    ASSERT_EQ(drawn.trace.size(), static_cast<size_t>(stage2Shot + 1));
    for (size_t f = 0; f < drawn.trace.size(); ++f)
        ASSERT_EQ(drawn.trace[f].values, run.trace[f].values) << "frame " << f;
    const struct {
        int frame, stage, state;
    } pictures[] = {{stage1Shot, 1, 1}, {boss1Shot, 1, STAGE_BOSS}, {stage2Shot, 2, 1}};
    for (const auto& p : pictures) {
        ASSERT_EQ(run.trace[p.frame].Int("stage"), p.stage) << "frame " << p.frame;
        ASSERT_EQ(run.trace[p.frame].Int("state"), p.state) << "frame " << p.frame;
        const TestPicture& shot = drawn.shots[p.frame];
        ASSERT_EQ(shot.width, 640) << "frame " << p.frame;
        EXPECT_GT(shot.MeanBrightness(0, 60, 640, 420), 30) << "scenery of frame " << p.frame;
        EXPECT_GT(shot.MeanBrightness(30, 20, 270, 52), 30) << "score line of frame " << p.frame;
    }
    int inGame = run.FirstFrame("scene", SCENE_GAME);
    ASSERT_GT(inGame, 0);
    // Stage 1 reaches its boss at age 10000.
    int boss1 = run.FirstFrame("state", STAGE_BOSS, inGame);
    ASSERT_GT(boss1, 0);
    EXPECT_EQ(run.trace[boss1].Int("stage"), 1);
    EXPECT_EQ(run.trace[boss1].Int("age"), 10001);
    int clear1 = run.FirstFrame("state", STAGE_CLEAR, boss1);
    ASSERT_GT(clear1, 0) << "stage 1 was not cleared";
    int stage2 = run.FirstFrame("stage", 2, clear1);
    ASSERT_GT(stage2, 0);
    EXPECT_EQ(run.trace[stage2].Int("stock"), 0);
    EXPECT_EQ(run.trace[stage2].Int("lives"), 3);
    int boss2 = run.FirstFrame("state", STAGE_BOSS, stage2);
    ASSERT_GT(boss2, 0);
    int clear2 = run.FirstFrame("state", STAGE_CLEAR, boss2);
    ASSERT_GT(clear2, 0) << "stage 2 was not cleared";
    EXPECT_GT(run.trace[clear2].Int("score"), 200000);  // two bosses alone are worth 200000
    int closing = run.FirstFrame("stage", 3, clear2);
    ASSERT_GT(closing, 0);
    EXPECT_GT(run.FirstFrame("scene", SCENE_TITLE, closing), 0);
}

}  // namespace
