// Whole-game runs for the gameplay tests: the built game, headless, with a
// button script, a trace and screenshots, read back for the assertions.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

struct GameplayTraceLine {
    std::map<std::string, std::string> values;

    // A value as an int; -1 when missing or "-".
    int Int(const std::string& key) const;
    // A value as a float; 0 when missing or "-".
    float Float(const std::string& key) const;
};

struct GameplayShot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows from the top, three bytes a pixel

    // Mean of the three channels over [x0, x1) x [y0, y1).
    double Brightness(int x0, int y0, int x1, int y1) const;
};

struct GameplayRun {
    int status = -1;
    std::string errors;
    std::vector<GameplayTraceLine> trace;  // one line per frame
    std::map<int, GameplayShot> shots;     // by frame

    // The first frame at or after `from` whose value for the key equals `value`; -1 when none.
    int FirstFrame(const std::string& key, int value, int from = 0) const;
};

// Runs the game for `frames` frames with the seed and the input script, and
// saves the listed frames as pictures; its files are removed once read.
GameplayRun RunGameplay(int seed, int frames, const std::string& script, const std::vector<int>& shotFrames,
                        const std::string& name, const std::vector<std::string>& extraArgs = {});
