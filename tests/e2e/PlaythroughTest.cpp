// A whole game played by the built-in pilot with the hit checks off (F12):
// opening, title, stage 1 with its boss, stage 2 with its boss, the closing
// picture, and back to the title, read from the trace of a run that draws
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameRun.h"

namespace {

const int SCENE_OPENING = 0, SCENE_TITLE = 1, SCENE_GAME = 2;
const int STAGE_PLAY = 1, STAGE_CLEAR = 4, STAGE_BOSS = 16, STAGE_BOSSDEMO = 64;
// The whole game and some of the next title; the pilot may start a second game in it.
const int PLAYTHROUGH_FRAMES = 33000;

// The trace of the first game: up to the first frame back on the title.
std::vector<GameTraceLine> FirstGame(const GameRun& run) {
    std::vector<GameTraceLine> lines;
    bool played = false;
    for (const GameTraceLine& line : run.trace) {
        lines.push_back(line);
        played = played || line.Int("scene") == SCENE_GAME;
        if (played && line.Int("scene") == SCENE_TITLE) break;
    }
    return lines;
}

// The scenes and stages in the order they ran, each once per visit; the
// game's loading frame (stage 0) between the title and stage 1 is left out.
std::vector<std::pair<int, int>> Visits(const std::vector<GameTraceLine>& trace) {
    std::vector<std::pair<int, int>> visits;
    for (const GameTraceLine& line : trace) {
        const std::pair<int, int> at{line.Int("scene"), line.Int("stage")};
        if (at.first == SCENE_GAME && at.second == 0) continue;
        if (visits.empty() || visits.back() != at) visits.push_back(at);
    }
    return visits;
}

// The states a stage went through, each once per stretch.
std::vector<int> StageStates(const std::vector<GameTraceLine>& trace, int stage) {
    std::vector<int> states;
    for (const GameTraceLine& line : trace) {
        if (line.Int("scene") != SCENE_GAME || line.Int("stage") != stage || line.Int("state") < 0) continue;
        if (states.empty() || states.back() != line.Int("state")) states.push_back(line.Int("state"));
    }
    return states;
}

// The score in the last frame of a stage.
int ScoreLeaving(const std::vector<GameTraceLine>& trace, int stage) {
    int score = -1;
    for (const GameTraceLine& line : trace)
        if (line.Int("scene") == SCENE_GAME && line.Int("stage") == stage) score = line.Int("score");
    return score;
}

TEST(PlaythroughTest, ThePilotClearsBothStagesWithHitChecksOffAndTheGameReturnsToTheTitle) {
    const GameRun run = RunHeadlessGame("playthrough", PLAYTHROUGH_FRAMES, "0 F12\n", {},
                                        {"--no-draw", "--autopilot", "--fps30"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    ASSERT_EQ(static_cast<int>(run.trace.size()), PLAYTHROUGH_FRAMES);
    const std::vector<GameTraceLine> game = FirstGame(run);

    const std::vector<std::pair<int, int>> expected = {{SCENE_OPENING, 0}, {SCENE_TITLE, 0},
                                                       {SCENE_GAME, 1},    {SCENE_GAME, 2},
                                                       {SCENE_GAME, 3},    {SCENE_TITLE, 0}};
    EXPECT_EQ(Visits(game), expected);

    // Each boss came and was destroyed: a stage clears only once it and every other enemy are gone.
    // Stage 2's boss first shows itself in a short scene.
    EXPECT_EQ(StageStates(game, 1), (std::vector<int>{STAGE_PLAY, STAGE_BOSS, STAGE_CLEAR}));
    EXPECT_EQ(StageStates(game, 2), (std::vector<int>{STAGE_PLAY, STAGE_BOSSDEMO, STAGE_BOSS, STAGE_CLEAR}));
    // A pilot that never reached the closing scene fails here and the checks go on.
    const std::vector<int> closing = StageStates(game, 3);
    EXPECT_EQ(closing.empty() ? -1 : closing.back(), STAGE_CLEAR) << "the closing scene's last state";

    // The score only rises through the game, and each stage added to it.
    int last = 0;
    for (const GameTraceLine& line : game) {
        if (line.Int("scene") != SCENE_GAME || line.Int("stage") < 1) continue;
        EXPECT_GE(line.Int("score"), last) << "frame " << line.Int("frame");
        last = line.Int("score");
    }
    EXPECT_GT(ScoreLeaving(game, 1), 0);
    EXPECT_GT(ScoreLeaving(game, 2), ScoreLeaving(game, 1));
    EXPECT_EQ(game.back().Int("hi"), ScoreLeaving(game, 3));
    // No life was lost with the hit checks off.
    for (const GameTraceLine& line : game) ASSERT_EQ(line.Int("lives"), 3) << "frame " << line.Int("frame");
}

TEST(PlaythroughTest, WithHitChecksOnThePilotSurvivesTheOpeningOfStage1) {
    const int stageStart = 1248;  // after the opening film and the shortest title
    const GameRun run =
        RunHeadlessGame("pilot_hits", stageStart + 1800, "", {}, {"--no-draw", "--autopilot"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    ASSERT_FALSE(run.trace.empty());
    const GameTraceLine& last = run.trace.back();
    EXPECT_EQ(last.Int("stage"), 1);
    EXPECT_EQ(last.Int("state"), STAGE_PLAY);
    EXPECT_GT(last.Int("score"), 0);
    EXPECT_EQ(last.Int("lives"), 3);
}

}  // namespace
