#include "app/CCommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

const char* const CCommandLine::USAGE =
    "usage: zephyrdash [--fps60 | --fps30] [--window] [--headless] [--frames N] [--seed N] [--input FILE] "
    "[--trace FILE] [--screenshot F:FILE.png]... [--data DIR] [--soundfont PATH] [--autopilot] [--timedemo] "
    "[--help] [--version]";

const CCommandLine::Option CCommandLine::OPTIONS[] = {
    {"--fps60", nullptr, "skip the start-up dialog in 60 FPS mode (every frame drawn)"},
    {"--fps30", nullptr, "skip the start-up dialog in 30 FPS mode (every second frame drawn)"},
    {"--window", nullptr, "a window instead of desktop full screen"},
    {"--headless", nullptr, "no display or sound device, no dialog, errors on stderr, unpaced frames"},
    {"--frames", "N", "quit after N frames"},
    {"--seed", "N", "seed the random generator with N instead of the clock"},
    {"--input", "FILE", "scripted buttons and window keys by frame, instead of the devices"},
    {"--trace", "FILE", "write one line of game state per frame"},
    {"--screenshot", "F:FILE.png", "save the picture of frame F (repeatable)"},
    {"--data", "DIR",
     "the folder holding data/ (default: the working directory, next to the program, "
     "the install prefix)"},
    {"--soundfont", "PATH", "the General MIDI soundfont for the music"},
    {"--autopilot", nullptr, "the built-in pilot plays, from the title on, instead of the devices"},
    {"--timedemo", nullptr, "run unpaced and print the frame timings on stdout at the end"},
    {"--help", nullptr, "print this help and exit"},
    {"--version", nullptr, "print the version and exit"},
};
const int CCommandLine::OPTION_COUNT = sizeof(OPTIONS) / sizeof(OPTIONS[0]);

namespace {

bool ParseNumber(const std::string& text, unsigned long maximum, unsigned long& value) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtoul(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && value <= maximum;
}

bool ParseScreenshot(const std::string& text, CCommandLine::Screenshot& shot) {
    const size_t colon = text.find(':');
    unsigned long frame = 0;
    if (colon == std::string::npos || colon + 1 == text.size()) return false;
    if (!ParseNumber(text.substr(0, colon), 0x7fffffffUL, frame)) return false;
    shot = CCommandLine::Screenshot{static_cast<int>(frame), text.substr(colon + 1)};
    return true;
}

const CCommandLine::Option* FindOption(const std::string& name) {
    for (int i = 0; i < CCommandLine::OPTION_COUNT; ++i)
        if (name == CCommandLine::OPTIONS[i].name) return &CCommandLine::OPTIONS[i];
    return nullptr;
}

}  // namespace

std::string CCommandLine::Help() {
    std::string text = std::string(USAGE) + "\n\noptions:\n";
    for (int i = 0; i < OPTION_COUNT; ++i) {
        std::string left =
            std::string(OPTIONS[i].name) + (OPTIONS[i].value ? std::string(" ") + OPTIONS[i].value : "");
        left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
        text += "  " + left + OPTIONS[i].help + "\n";
    }
    return text;
}

bool CCommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const Option* known = FindOption(option);
        if (!known) {
            error = "unknown option '" + option + "'";
            return false;
        }
        const bool takesValue = known->value != nullptr;
        if (takesValue && i + 1 >= argc) {
            error = option + " needs a value";
            return false;
        }
        const std::string value = takesValue ? argv[++i] : "";
        unsigned long number = 0;
        Screenshot shot;
        if (option == "--fps60" || option == "--fps30") {
            m_fps = option == "--fps60" ? 60 : 30;
        } else if (option == "--window") {
            m_window = true;
        } else if (option == "--headless") {
            m_headless = true;
        } else if (option == "--autopilot") {
            m_autopilot = true;
        } else if (option == "--timedemo") {
            m_timedemo = true;
        } else if (option == "--help") {
            m_help = true;
        } else if (option == "--version") {
            m_version = true;
        } else if (option == "--frames") {
            if (!ParseNumber(value, 0x7fffffffUL, number)) {
                error = "--frames needs a frame count, not '" + value + "'";
                return false;
            }
            m_frames = static_cast<int>(number);
        } else if (option == "--seed") {
            if (!ParseNumber(value, 0xffffffffUL, number)) {
                error = "--seed needs a number from 0 to 4294967295, not '" + value + "'";
                return false;
            }
            m_seed = static_cast<unsigned>(number);
        } else if (option == "--screenshot") {
            if (!ParseScreenshot(value, shot)) {
                error = "--screenshot needs FRAME:FILE.png, not '" + value + "'";
                return false;
            }
            m_screenshots.push_back(shot);
        } else if (takesValue && value.empty()) {
            error = option + " needs a non-empty value";
            return false;
        } else if (option == "--input") {
            m_input = value;
        } else if (option == "--trace") {
            m_trace = value;
        } else if (option == "--data") {
            m_data = value;
        } else if (option == "--soundfont") {
            m_soundfont = value;
        }
    }
    return true;
}
