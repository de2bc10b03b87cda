// --timedemo: an unpaced run that ends with one key=value line of frame
// timings on stdout, in 60 and 30 FPS mode, headless or in a window.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

#include "shell_run.h"

namespace {

struct TimedemoRun {
    int exitCode = -1;
    std::string output;  // stdout
    std::string errors;  // stderr
    std::map<std::string, std::string> values;
};

TimedemoRun RunTimedemo(const std::string& arguments) {
    const std::string errorsPath = TestTempPath("timedemo_stderr.txt");
    const std::string command = std::string("SDL_AUDIODRIVER=dummy '") + ZD_EXE + "' --timedemo --seed 1 " +
                                arguments + " 2>'" + errorsPath + "'";
    TimedemoRun run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) run.output.append(buffer, got);
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    run.errors = shell_test::ReadFile(errorsPath);
    unlink(errorsPath.c_str());
    std::istringstream words(run.output);
    for (std::string word; words >> word;) {
        const size_t equals = word.find('=');
        if (equals != std::string::npos) run.values[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return run;
}

double Number(const TimedemoRun& run, const std::string& key) {
    const auto found = run.values.find(key);
    return found == run.values.end() ? -1.0 : std::atof(found->second.c_str());
}

struct TimedemoCase {
    const char* name;
    const char* arguments;
    int frames;
    int drawn;
};

class ProofTimedemoTest : public ::testing::TestWithParam<TimedemoCase> {};

TEST_P(ProofTimedemoTest, PrintsOneLineOfFrameTimings) {
    const TimedemoCase& c = GetParam();
    const TimedemoRun run = RunTimedemo(c.arguments);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    ASSERT_FALSE(run.output.empty());
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
    EXPECT_EQ(Number(run, "frames"), c.frames);
    EXPECT_EQ(Number(run, "drawn"), c.drawn);
    for (const char* phase : {"logic", "draw"}) {
        const std::string key = phase;
        const double mean = Number(run, key + "_mean_ms");
        const double p99 = Number(run, key + "_p99_ms");
        const double max = Number(run, key + "_max_ms");
        EXPECT_GT(mean, 0.0) << key;
        EXPECT_LE(mean, max) << key;
        EXPECT_LE(p99, max) << key;
    }
    // All these frames belong to the opening film.
    EXPECT_EQ(Number(run, "opening_frames"), c.frames);
    EXPECT_EQ(run.values.count("title_frames"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ProofTimedemoTest,
    ::testing::Values(TimedemoCase{"Headless60", "--headless --frames 120", 120, 120},
                      TimedemoCase{"Headless30", "--headless --fps30 --frames 120", 120, 60},
                      // A window on the offscreen driver, with the real audio path.
                      TimedemoCase{"Window", "--window --fps60 --frames 60", 60, 60}),
    [](const ::testing::TestParamInfo<TimedemoCase>& param) { return std::string(param.param.name); });

TEST(ProofTimedemoTest, CountsEachPartOfTheGameApart) {
    const TimedemoRun run = RunTimedemo("--headless --frames 1200");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(Number(run, "opening_frames") + Number(run, "title_frames"), 1200);
    EXPECT_GT(Number(run, "title_frames"), 0);
}

}  // namespace
