// Runs the built game headless with a button script and reads back its trace and screenshots.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ScenesTraceLine {
    std::map<std::string, std::string> values;

    // The value of a key as an int; -1 when it is missing or "-".
    int Int(const std::string& key) const;
};

struct ScenesShot {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // three bytes a pixel, rows from the top

    bool Loaded() const { return width > 0; }
    // Mean of the three channels over the rectangle [x0, x1) x [y0, y1).
    double MeanBrightness(int x0, int y0, int x1, int y1) const;
};

struct ScenesGameRun {
    int exitCode = -1;
    std::vector<ScenesTraceLine> trace;
    std::map<int, ScenesShot> shots;  // by frame
    std::string errors;               // what the game wrote to stderr
    std::string directory;            // where the files were written, when they are kept

    // The first frame whose trace has the key at the value; -1 when none.
    int FirstFrame(const std::string& key, int value) const;
};

// Runs `frames` frames with seed 1, the given --input script text, and a screenshot of each
// listed frame. The files go to a folder of the run's name and process under the temporary
// folder, removed once read unless they are to be kept for a look.
ScenesGameRun RunScenesGame(const std::string& name, int frames, const std::string& inputScript,
                            const std::vector<int>& shotFrames,
                            const std::vector<std::string>& extraArguments = {}, bool keepFiles = false);
