// The shell's own behaviour in whole-game runs: exit statuses, usage errors,
// --frames, --input and --trace.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "GameProcess.h"

namespace {

using game_process::ReadLines;
using game_process::RunGame;
using game_process::WriteFile;

// A headless run of `frames` frames with a trace and optionally a script;
// returns the trace lines.
std::vector<std::string> TraceRun(int frames, const std::string& script, game_process::RunResult& result) {
    const std::string trace = TestTempPath("trace.txt");
    std::vector<std::string> args = {"--headless",           "--seed",  "1",  "--frames",
                                     std::to_string(frames), "--trace", trace};
    const std::string input = TestTempPath("input.txt");
    if (!script.empty()) {
        WriteFile(input, script);
        args.insert(args.end(), {"--input", input});
    }
    result = RunGame(args);
    return ReadLines(trace);
}

std::string Field(const std::string& line, const std::string& key) {
    const std::regex pattern("(^| )" + key + "=([^ ]*)");
    std::smatch match;
    return std::regex_search(line, match, pattern) ? match[2].str() : "?";
}

TEST(ShellRun, FramesEndsTheRunNormallyWithOneTraceLinePerFrame) {
    game_process::RunResult result;
    const std::vector<std::string> lines = TraceRun(30, "", result);
    EXPECT_EQ(result.status, 0) << result.errors;
    ASSERT_EQ(lines.size(), 30u);
    const std::regex format(
        "frame=\\d+ scene=\\d+ pause=[01] fps60=[01] stage=\\S+ state=\\S+ age=\\S+ score=\\S+ hi=\\S+ "
        "lives=\\S+ stock=\\S+ enemies=\\S+ bullets=\\S+ player=\\S+ px=\\S+ py=\\S+");
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(std::regex_match(lines[i], format)) << lines[i];
        EXPECT_EQ(Field(lines[i], "frame"), std::to_string(i));
    }
}

TEST(ShellRun, ScriptedEscClosesBeforeItsFrame) {
    game_process::RunResult result;
    const std::vector<std::string> lines = TraceRun(100, "# quit early\n3 Esc\n", result);
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(lines.size(), 3u);
}

TEST(ShellRun, ScriptedKeysReachTheGame) {
    game_process::RunResult result;
    // C (pause) from frame 2, released at 4, pressed again at 6; F1 at 8.
    const std::vector<std::string> lines = TraceRun(10, "2 C\n4\n6 C\n8 F1\n", result);
    EXPECT_EQ(result.status, 0) << result.errors;
    ASSERT_EQ(lines.size(), 10u);
    const char* pause[] = {"0", "0", "1", "1", "1", "1", "0", "0", "0", "0"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Field(lines[i], "pause"), pause[i]) << lines[i];
    EXPECT_EQ(Field(lines[7], "fps60"), "1");
    EXPECT_EQ(Field(lines[8], "fps60"), "0");
}

TEST(ShellRun, ThirtyFpsOptionSkipsTheDialogWithThatMode) {
    const std::string trace = TestTempPath("trace30.txt");
    const game_process::RunResult result =
        RunGame({"--headless", "--fps30", "--frames", "2", "--trace", trace});
    EXPECT_EQ(result.status, 0) << result.errors;
    const std::vector<std::string> lines = ReadLines(trace);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Field(lines[0], "fps60"), "0");
}

TEST(ShellRun, UsageErrorsExitWithStatusTwoAndOneLineEndingInTryHelp) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},      {"--headless", "--frames"},    {"--frames", "many"},   {"--seed", "-4"},
        {"--frames=-1"},  {"--screenshot", "frame.png"}, {"--fps60", "--fps30"}, {"--headless", "--window"},
        {"--window=yes"},
    };
    for (const auto& args : cases) {
        const game_process::RunResult result = RunGame(args);
        EXPECT_EQ(result.status, 2) << args[0];
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_EQ(result.errors.rfind("zephyrdash: ", 0), 0u) << result.errors;
        EXPECT_NE(result.errors.find("; try --help\n"), std::string::npos) << result.errors;
        EXPECT_EQ(result.errors.find("usage:"), std::string::npos)
            << "not the whole usage: " << result.errors;
    }
}

// The command line was right, but what it names cannot be used: the game
// cannot start.
TEST(ShellRun, AnInputScriptOrTraceThatCannotBeUsedIsAStartFailure) {
    const std::string badScript = TestTempPath("bad.txt");
    WriteFile(badScript, "0 Z\n5 Jump\x1b[2J" + std::string(100000, 'x') + "\n");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--input", "/nonexistent/script.txt"}, "cannot read the input script /nonexistent/script.txt"},
        {{"--input", "/"}, "the input script / is a folder"},
        {{"--input", badScript},
         badScript + ":2: unknown name 'Jump\\x1b[2J" + std::string(32, 'x') + "...'"},
        {{"--trace", "/nonexistent/folder/trace.txt"},
         "cannot create the trace file /nonexistent/folder/trace.txt"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const game_process::RunResult result = RunGame(args);
        EXPECT_EQ(result.status, 1) << c.message;
        EXPECT_EQ(result.errors, "zephyrdash: " + c.message + "\n");
    }
}

// A folder whose data/ is not the game's, as a player may well have.
std::string StrayDataFolder() {
    const std::string folder = TestTempPath("stray");
    std::filesystem::create_directories(folder + "/data/graphics");
    WriteFile(folder + "/data/graphics/notes.txt", "not the game's\n");
    return folder;
}

TEST(ShellRun, TheBuildTreesProgramFindsTheSourceTreesContentFromAnyFolder) {
    const std::string stray = StrayDataFolder();
    for (const std::string& folder : {std::string("/"), stray}) {
        const game_process::RunResult result = RunGame({"--headless", "--frames", "1"}, folder);
        EXPECT_EQ(result.status, 0) << folder << ": " << result.errors;
        EXPECT_EQ(result.errors, "") << folder;
    }
    std::filesystem::remove_all(stray);
}

TEST(ShellRun, MissingContentSaysWhereItLooked) {
    const std::string stray = StrayDataFolder();
    const game_process::RunResult given = RunGame({"--headless", "--frames", "1", "--data", stray});
    EXPECT_EQ(given.status, 1);
    EXPECT_EQ(given.errors,
              "zephyrdash: no game content in " + stray + " (data/graphics/font.tga is missing)\n");

    // A copy of the program outside the build tree, started from a folder
    // with a stray data/, finds no content anywhere.
    const std::string lone = TestTempPath("lone");
    std::filesystem::create_directories(lone);
    std::filesystem::copy_file(ZD_EXE, lone + "/zephyrdash");
    const game_process::RunResult searched =
        game_process::RunProgram(lone + "/zephyrdash", {"--headless", "--frames", "1"}, stray);
    std::filesystem::remove_all(lone);
    std::filesystem::remove_all(stray);
    if (searched.status == 0) GTEST_SKIP() << "an installed copy of the game was found";
    EXPECT_EQ(searched.status, 1);
    EXPECT_NE(searched.errors.find("looked for data/graphics/font.tga in " + stray + ", " + lone + ", "),
              std::string::npos)
        << searched.errors;
    EXPECT_EQ(std::count(searched.errors.begin(), searched.errors.end(), '\n'), 1) << searched.errors;
}

TEST(ShellRun, AnUnreadableSoundFontFromTheEnvironmentIsNamedInOneLine) {
    setenv("ZEPHYRDASH_SOUNDFONT", "/nonexistent/gm.sf2", 1);
    const game_process::RunResult result = RunGame({"--headless", "--frames", "1"});
    unsetenv("ZEPHYRDASH_SOUNDFONT");
    EXPECT_EQ(result.status, 0);
    // A second line follows only where no system soundfont is installed either.
    EXPECT_EQ(
        result.errors.rfind(
            "zephyrdash: cannot read the soundfont /nonexistent/gm.sf2 given with ZEPHYRDASH_SOUNDFONT\n", 0),
        0u)
        << result.errors;
}

TEST(ShellRun, DataOptionFindsTheGameFromAnyFolder) {
    const game_process::RunResult result =
        RunGame({"--headless", "--frames", "1", "--data", ZD_SOURCE_DIR}, "/");
    EXPECT_EQ(result.status, 0) << result.errors;
}

TEST(ShellRun, AScreenshotPastTheLastFrameFailsTheRun) {
    const game_process::RunResult result =
        RunGame({"--headless", "--frames", "2", "--screenshot", "5:" + TestTempPath("late.png")});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find("before frame 5"), std::string::npos) << result.errors;
}

// A full disk takes the picture's bytes only in part.
TEST(ShellRun, AScreenshotThatCannotBeWrittenFailsTheRunNamingTheFile) {
    const game_process::RunResult result =
        RunGame({"--headless", "--frames", "3", "--screenshot", "1:/dev/full"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.errors.find("could not save the screenshot /dev/full"), std::string::npos)
        << result.errors;
}

}  // namespace
