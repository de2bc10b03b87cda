/*
 * Runs the game executable through the shell in a fresh folder and turns the files it leaves
 * behind into a result that tests can query. RunScenesGame writes the key script, builds the
 * quoted command, waits for the process to end and only then reads the trace, the screenshots and
 * stderr. A file that cannot be read does not stop it: it comes back as an empty text, an empty
 * trace or a picture without size. Tests therefore check the exit code, the trace length and
 * Loaded() before they use the content.
 */
#include "ScenesGameRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "TestTempPath.h"

namespace {

// Empties the folder first, so that a trace or picture left by an earlier run of the same name
// cannot pass for this run's result.
std::string MakeRunDirectory(const std::string& name) {
    const std::filesystem::path dir = TestTempPath("scenes_" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ScenesTraceLine ParseTraceLine(const std::string& line) {
    ScenesTraceLine parsed;
    std::istringstream words(line);
    std::string word;
    while (words >> word) {
        // Splits at the first '=', so "a=b=c" gives key "a" and value "b=c". A word without '=' is
        // dropped, and a repeated key keeps its last value.
        const size_t equals = word.find('=');
        if (equals != std::string::npos) parsed.values[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return parsed;
}

ScenesShot LoadShot(const std::string& path) {
    ScenesShot shot;
    int channels = 0;
    // The final 3 makes stb_image deliver RGB whatever the file holds; MeanBrightness relies on
    // those three bytes a pixel.
    unsigned char* pixels = stbi_load(path.c_str(), &shot.width, &shot.height, &channels, 3);
    if (!pixels) {
        shot.width = shot.height = 0;
        return shot;
    }
    shot.rgb.assign(pixels, pixels + shot.width * shot.height * 3);
    stbi_image_free(pixels);
    return shot;
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

}  // namespace

int ScenesTraceLine::Int(const std::string& key) const {
    const auto found = values.find(key);
    if (found == values.end() || found->second == "-") return -1;
    return std::atoi(found->second.c_str());
}

// The rectangle must not be empty and must lie inside the picture, as neither is checked here.
double ScenesShot::MeanBrightness(int x0, int y0, int x1, int y1) const {
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c) sum += rgb[(y * width + x) * 3 + c];
    return sum / (3.0 * (x1 - x0) * (y1 - y0));
}

int ScenesGameRun::FirstFrame(const std::string& key, int value) const {
    for (const ScenesTraceLine& line : trace)
        if (line.Int(key) == value) return line.Int("frame");
    return -1;
}

ScenesGameRun RunScenesGame(const std::string& name, int frames, const std::string& inputScript,
                            const std::vector<int>& shotFrames,
                            const std::vector<std::string>& extraArguments, bool keepFiles) {
    const std::string dir = MakeRunDirectory(name);
    const std::string inputPath = dir + "/input.txt";
    const std::string tracePath = dir + "/trace.txt";
    const std::string errorPath = dir + "/stderr.txt";
    // The unnamed stream closes at the end of this statement, so the script is on disk before the
    // game starts.
    std::ofstream(inputPath) << inputScript;

    std::string command = Quote(ZD_EXE) + " --headless --seed 1 --frames " + std::to_string(frames) +
                          " --input " + Quote(inputPath) + " --trace " + Quote(tracePath);
    for (int frame : shotFrames) {
        const std::string shot = dir + "/shot" + std::to_string(frame) + ".png";
        command += " --screenshot " + Quote(std::to_string(frame) + ":" + shot);
    }
    for (const std::string& argument : extraArguments) command += " " + Quote(argument);
    command += " 2>" + Quote(errorPath);

    ScenesGameRun run;
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux, exit code 2 arrives as 512.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(ReadFile(tracePath));
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty()) run.trace.push_back(ParseTraceLine(line));
    for (int frame : shotFrames) run.shots[frame] = LoadShot(dir + "/shot" + std::to_string(frame) + ".png");
    run.errors = ReadFile(errorPath);
    if (keepFiles) {
        run.directory = dir;
    } else {
        std::filesystem::remove_all(dir);
    }
    return run;
}
