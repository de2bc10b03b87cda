// Whole-game runs for the e2e tests: the built game, headless with seed 1, a
// button script, a trace and screenshots, read back for the assertions.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "TestPicture.h"

// One frame's trace line (or the timedemo's line of figures): its "key=value" words.
struct GameTraceLine {
    std::map<std::string, std::string> values;

    static GameTraceLine Parse(const std::string& line);

    // A value as an int; -1 when missing or "-".
    int Int(const std::string& key) const;
    // A value as a float; 0 when missing or "-".
    float Float(const std::string& key) const;
};

struct GameRun {
    int status = -1;                   // exit status, or -1 when the game did not exit normally
    std::string errors;                // what the game wrote on stderr
    std::vector<GameTraceLine> trace;  // one line per frame
    std::map<int, TestPicture> shots;  // by frame
    std::string directory;             // where the files were written, when they are kept

    // The first frame at or after `from` whose value for the key equals `value`; -1 when none.
    int FirstFrame(const std::string& key, int value, int from = 0) const;
};

// Runs `frames` frames with the input script and a screenshot of each listed frame, then the
// extra arguments. The files go to a folder of the run's name and process in the temporary
// folder, removed once read unless they are kept for a look.
GameRun RunHeadlessGame(const std::string& name, int frames, const std::string& script,
                        const std::vector<int>& shotFrames = {},
                        const std::vector<std::string>& extraArgs = {}, bool keepFiles = false);
