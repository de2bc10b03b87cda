// The first line of a recording (--record): the game's version and what the
// run started from (seed, frame-rate mode, high score), so that a replay
// starts from the same. It is a comment to the --input reader:
// "# zephyrdash VERSION recording: seed=N fps=60 hi=N".
#pragma once

#include <optional>
#include <string>

struct CRecordingHeader {
    unsigned seed = 0;
    int fps = 60;  // 60 or 30
    int highScore = 0;
    std::string version;

    std::string Line() const;
    // The header a script's first line holds. None, with problem empty, for
    // a line that is no recording's header; none, with problem saying what is
    // wrong, for one that says it is but cannot be read.
    static std::optional<CRecordingHeader> Parse(std::string line, std::string& problem);
};
