/*
 * Writes the button script to a temporary file, runs the game on it and turns what the run leaves
 * on disk into values a test can check. Trace lines become maps of text, converted to numbers only
 * when asked for, and pictures become plain RGB bytes. The temporary files are deleted after
 * reading, so the returned object is what a test has to work with.
 */
#include "GameplayRun.h"

#include <cstdlib>
#include <sstream>

#include "shell_run.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace {

// Words split at white space and then at their first '=', so "a=b=c" gives key "a" with value
// "b=c". Words without '=' are dropped, and a repeated key keeps its last value.
GameplayTraceLine ParseLine(const std::string& line) {
    GameplayTraceLine parsed;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        size_t equals = word.find('=');
        if (equals != std::string::npos) parsed.values[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return parsed;
}

// Asks for three channels whatever the file holds, to match the index step in Brightness. A
// picture that cannot be read gives size 0 by 0 and no bytes.
GameplayShot LoadShot(const std::string& path) {
    GameplayShot shot;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &shot.width, &shot.height, &channels, 3);
    if (!pixels) {
        shot.width = shot.height = 0;
        return shot;
    }
    shot.rgb.assign(pixels, pixels + shot.width * shot.height * 3);
    stbi_image_free(pixels);
    return shot;
}

}  // namespace

int GameplayTraceLine::Int(const std::string& key) const {
    auto found = values.find(key);
    if (found == values.end() || found->second == "-") return -1;
    return std::atoi(found->second.c_str());
}

float GameplayTraceLine::Float(const std::string& key) const {
    auto found = values.find(key);
    if (found == values.end() || found->second == "-") return 0;
    return std::strtof(found->second.c_str(), nullptr);
}

// The rectangle must be non-empty and inside the picture, as its area is the divisor and the index
// is not checked. At width 640, pixel (2, 1) starts at byte (640 + 2) * 3 = 1926.
double GameplayShot::Brightness(int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; y++) {
        for (int x = x0; x < x1; x++) {
            for (int c = 0; c < 3; c++) sum += rgb[(y * width + x) * 3 + c];
        }
    }
    return sum / (3.0 * (x1 - x0) * (y1 - y0));
}

// Goes by each line's own "frame" value, not its position in the trace. Looking for -1 also
// matches lines that lack the key.
int GameplayRun::FirstFrame(const std::string& key, int value, int from) const {
    for (const GameplayTraceLine& line : trace) {
        int frame = line.Int("frame");
        if (frame >= from && line.Int(key) == value) return frame;
    }
    return -1;
}

GameplayRun RunGameplay(int seed, int frames, const std::string& script, const std::vector<int>& shotFrames,
                        const std::string& name, const std::vector<std::string>& extraArgs) {
    const std::string inputPath = TestTempPath(name + "_input.txt");
    const std::string tracePath = TestTempPath(name + "_trace.txt");
    shell_test::WriteFile(inputPath, script);
    std::vector<std::string> args = {"--headless",
                                     "--seed",
                                     std::to_string(seed),
                                     "--frames",
                                     std::to_string(frames),
                                     "--input",
                                     inputPath,
                                     "--trace",
                                     tracePath};
    for (int frame : shotFrames) {
        args.push_back("--screenshot");
        args.push_back(std::to_string(frame) + ":" +
                       TestTempPath(name + "_" + std::to_string(frame) + ".png"));
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    shell_test::RunResult result = shell_test::RunGame(args);
    GameplayRun run;
    run.status = result.status;
    run.errors = result.errors;
    for (const std::string& line : shell_test::ReadLines(tracePath)) {
        if (!line.empty()) run.trace.push_back(ParseLine(line));
    }
    for (int frame : shotFrames) {
        // Must spell the path as the screenshot argument did. A frame may be listed only once,
        // because its file is gone after the first read.
        const std::string shotPath = TestTempPath(name + "_" + std::to_string(frame) + ".png");
        run.shots[frame] = LoadShot(shotPath);
        unlink(shotPath.c_str());
    }
    unlink(inputPath.c_str());
    unlink(tracePath.c_str());
    return run;
}
