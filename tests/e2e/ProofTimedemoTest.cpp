// --timedemo: an unpaced run that ends with one key=value line of frame
// timings on stdout, in 60 and 30 FPS mode, headless or in a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProcess.h"
#include "GameRun.h"

namespace {

struct TimedemoRun {
    game_process::RunResult result;
    GameTraceLine figures;  // the key=value words of its line on stdout
};

TimedemoRun RunTimedemo(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--timedemo", "--seed", "1"});
    TimedemoRun run;
    run.result = game_process::RunGame(arguments);
    run.figures = GameTraceLine::Parse(run.result.output);
    return run;
}

struct TimedemoCase {
    const char* name;
    std::vector<std::string> arguments;
    int frames;
    int drawn;
};

class ProofTimedemoTest : public ::testing::TestWithParam<TimedemoCase> {};

TEST_P(ProofTimedemoTest, PrintsOneLineOfFrameTimings) {
    const TimedemoCase& c = GetParam();
    const TimedemoRun run = RunTimedemo(c.arguments);
    const std::string& output = run.result.output;
    ASSERT_EQ(run.result.status, 0) << run.result.errors;
    EXPECT_EQ(run.result.errors, "");
    ASSERT_FALSE(output.empty());
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "one line: " << output;
    EXPECT_EQ(run.figures.Int("frames"), c.frames);
    EXPECT_EQ(run.figures.Int("drawn"), c.drawn);
    for (const char* phase : {"logic", "draw"}) {
        const std::string key = phase;
        const float mean = run.figures.Float(key + "_mean_ms");
        const float p99 = run.figures.Float(key + "_p99_ms");
        const float max = run.figures.Float(key + "_max_ms");
        EXPECT_GT(mean, 0.0f) << key;
        EXPECT_LE(mean, max) << key;
        EXPECT_LE(p99, max) << key;
    }
    // The film is drawn: every drawn frame makes draw calls. Its first frames
    // draw only models, whose vertices wait in buffers made when they were
    // loaded, so nothing is streamed for them.
    EXPECT_GT(run.figures.Float("draws_mean"), 0.0f);
    EXPECT_LE(run.figures.Float("draws_mean"), run.figures.Float("draws_max"));
    EXPECT_EQ(run.figures.Float("stream_kb_max"), 0.0f);
    // All these frames belong to the opening film.
    EXPECT_EQ(run.figures.Int("opening_frames"), c.frames);
    EXPECT_EQ(run.figures.values.count("title_frames"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ProofTimedemoTest,
    ::testing::Values(TimedemoCase{"Headless60", {"--headless", "--frames", "120"}, 120, 120},
                      TimedemoCase{"Headless30", {"--headless", "--fps30", "--frames", "120"}, 120, 60},
                      // A window on the offscreen driver, with the real audio path.
                      TimedemoCase{"Window", {"--window", "--fps60", "--frames", "60"}, 60, 60}),
    [](const ::testing::TestParamInfo<TimedemoCase>& param) { return std::string(param.param.name); });

TEST(ProofTimedemoTest, CountsEachPartOfTheGameApart) {
    const TimedemoRun run = RunTimedemo({"--headless", "--frames", "1200"});
    ASSERT_EQ(run.result.status, 0) << run.result.errors;
    EXPECT_EQ(run.figures.Int("opening_frames") + run.figures.Int("title_frames"), 1200);
    EXPECT_GT(run.figures.Int("title_frames"), 0);
    // The title's screen pictures stream their vertices with each draw.
    EXPECT_GT(run.figures.Float("title_stream_kb_mean"), 0.0f);
}

}  // namespace
