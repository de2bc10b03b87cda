#include "GameRun.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "GameProcess.h"
#include "TestPicture.h"
#include "TestTempPath.h"

namespace {

// A fresh, empty folder for the run's files.
std::string MakeRunDirectory(const std::string& name) {
    const std::filesystem::path dir = TestTempPath("run_" + name);
    // Clears leftovers of an earlier run, so an old trace or picture can't pass for a new one.
    // Runs that overlap need different names.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string ShotPath(const std::string& dir, int frame) {
    return dir + "/shot" + std::to_string(frame) + ".png";
}

}  // namespace

GameTraceLine GameTraceLine::Parse(const std::string& line) {
    GameTraceLine parsed;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        // Splits at the first equals sign, so "a=b=c" stores "b=c" under "a". Words without one
        // are skipped, and a repeated key keeps its last value.
        const size_t equals = word.find('=');
        if (equals != std::string::npos) parsed.values[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return parsed;
}

int GameTraceLine::Int(const std::string& key) const {
    const auto found = values.find(key);
    // A missing key and "-" both read as -1, which can't be told apart from a real -1.
    if (found == values.end() || found->second == "-") return -1;
    return std::atoi(found->second.c_str());
}

float GameTraceLine::Float(const std::string& key) const {
    const auto found = values.find(key);
    if (found == values.end() || found->second == "-") return 0;
    return std::strtof(found->second.c_str(), nullptr);
}

int GameRun::FirstFrame(const std::string& key, int value, int from) const {
    for (const GameTraceLine& line : trace) {
        const int frame = line.Int("frame");
        // Since Int gives -1 for a missing key, searching for -1 also finds lines that lack the
        // key.
        if (frame >= from && line.Int(key) == value) return frame;
    }
    return -1;
}

GameRun RunHeadlessGame(const std::string& name, int frames, const std::string& script,
                        const std::vector<int>& shotFrames, const std::vector<std::string>& extraArgs,
                        bool keepFiles) {
    const std::string dir = MakeRunDirectory(name);
    const std::string inputPath = dir + "/input.txt";
    const std::string tracePath = dir + "/trace.txt";
    game_process::WriteFile(inputPath, script);
    std::vector<std::string> args = {"--headless", "--seed",  "1",       "--frames", std::to_string(frames),
                                     "--input",    inputPath, "--trace", tracePath};
    for (int frame : shotFrames) {
        args.push_back("--screenshot");
        args.push_back(std::to_string(frame) + ":" + ShotPath(dir, frame));
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    const game_process::RunResult result = game_process::RunGame(args);

    GameRun run;
    run.status = result.status;
    run.errors = result.errors;
    for (const std::string& line : game_process::ReadLines(tracePath)) {
        if (!line.empty()) run.trace.push_back(GameTraceLine::Parse(line));
    }
    for (int frame : shotFrames) run.shots[frame] = TestPicture::Load(ShotPath(dir, frame));
    if (keepFiles) {
        run.directory = dir;
    } else {
        std::filesystem::remove_all(dir);
    }
    return run;
}
