#include "app/CCommandLine.h"

#include <algorithm>

#include "app/CSettings.h"
#include "app/DecimalNumber.h"
#include "app/PrintableText.h"

// Written by hand beside OPTIONS, so an option added or renamed there needs the same change here.
// Help adds the newlines that follow it.
const char* const CCommandLine::USAGE =
    "usage: zephyrdash [--fps60 | --fps30] [--window | --headless [--no-draw]] [--frames N] [--seed N]\n"
    "                  [--input FILE] [--record FILE] [--trace FILE] [--timing FILE]\n"
    "                  [--screenshot F:FILE.png]... [--data DIR] [--soundfont PATH] [--config FILE]\n"
    "                  [--autopilot] [--timedemo] [-h | --help] [--version]";

// A non-null second field makes Parse take a value, a null one makes it refuse "--name=value".
// Each entry also needs a branch in Apply: a switch without one ends in the "needs a non-empty
// value" error, and an option with a value would be accepted and then dropped.
const CCommandLine::Option CCommandLine::OPTIONS[] = {
    {"--fps60", nullptr, "skip the start-up dialog in 60 FPS mode (every frame drawn)"},
    {"--fps30", nullptr, "skip the start-up dialog in 30 FPS mode (every second frame drawn)"},
    {"--window", nullptr, "a window instead of desktop full screen"},
    {"--headless", nullptr, "no display or sound device, no dialog, errors on stderr, unpaced frames"},
    {"--no-draw", nullptr,
     "with --headless: the game runs on a device that draws nothing, several times faster, with the "
     "same trace; no screenshots"},
    {"--frames", "N", "quit after N frames"},
    {"--seed", "N", "seed the random generator with N instead of the clock"},
    {"--input", "FILE",
     "scripted buttons and window keys by frame, instead of the devices; a recording also gives the seed and "
     "the frame-rate mode"},
    {"--record", "FILE", "write the buttons and window keys played, frame by frame, as an --input script"},
    {"--trace", "FILE", "write one line of game state per frame"},
    {"--timing", "FILE", "write one line of real-clock frame pacing per frame"},
    {"--screenshot", "F:FILE.png", "save the picture of frame F (repeatable)"},
    {"--data", "DIR",
     "the folder holding data/ (default: the first of the working directory, the program's folder "
     "and the install prefix whose data/ holds the game's content)"},
    {"--soundfont", "PATH", "the General MIDI soundfont for the music"},
    {"--config", "FILE",
     "the settings file (default: $XDG_CONFIG_HOME/zephyrdash/settings.ini); also makes a headless run use "
     "the kept high score"},
    {"--autopilot", nullptr, "the built-in pilot plays, from the title on, instead of the devices"},
    {"--timedemo", nullptr, "run unpaced and print the frame timings on stdout at the end"},
    {"--help", nullptr, "print this help and exit (also -h)"},
    {"--version", nullptr, "print the version and exit"},
};
// Counted here because the header declares the array without a size, so sizeof works only after
// the definition above.
const int CCommandLine::OPTION_COUNT = sizeof(OPTIONS) / sizeof(OPTIONS[0]);

const CCommandLine::Entry CCommandLine::KEYS[] = {
    {"arrows, numeric pad 8 4 6 2", "steer (also a joystick's stick or d-pad)"},
    {"Z", "shoot; start on the title screen (joystick button 1)"},
    {"X", "launch a missile (joystick button 2)"},
    {"C", "pause and resume (joystick button 3)"},
    {"Esc, Alt+F4", "quit"},
    {"F1", "switch between 60 and 30 FPS mode"},
    {"F2", "show or hide the frame rate"},
    {"F3", "show or hide the load meter"},
    {"F12", "switch the player's hit checks"},
    {"Alt+Enter", "switch between full screen and a window"},
    {"F9, Print Screen", "save a screenshot; its path is printed"},
    {"Start", "on a controller: start on the title screen, pause and resume in play"},
};
const int CCommandLine::KEY_COUNT = sizeof(KEYS) / sizeof(KEYS[0]);

const CCommandLine::Entry CCommandLine::ENVIRONMENT[] = {
    {"XDG_CONFIG_HOME", "holds zephyrdash/settings.ini (default ~/.config)"},
    {"XDG_DATA_HOME", "holds zephyrdash/highscore (default ~/.local/share)"},
    {"XDG_PICTURES_DIR",
     "screenshots go to its zephyrdash/ (default: $XDG_DATA_HOME/zephyrdash/screenshots/)"},
    {"ZEPHYRDASH_SOUNDFONT", "the soundfont when --soundfont is not given"},
    {"ZEPHYRDASH_TRACE_XFILE", "when set, model loader and X-file reader trace lines go to stderr"},
    {"SDL_VIDEODRIVER", "SDL's video driver (--headless uses offscreen)"},
    {"SDL_AUDIODRIVER", "SDL's sound driver (--headless uses dummy unless this is set)"},
};
const int CCommandLine::ENVIRONMENT_COUNT = sizeof(ENVIRONMENT) / sizeof(ENVIRONMENT[0]);

// Its help goes on with the keys of the settings.
const CCommandLine::Entry CCommandLine::SETTINGS_FILE = {
    "$XDG_CONFIG_HOME/zephyrdash/settings.ini",
    "the settings, written with their defaults and a comment each at the first start: "};

const CCommandLine::Entry CCommandLine::FILES[] = {
    {"$XDG_DATA_HOME/zephyrdash/highscore", "the high score, kept between runs"},
    {"$XDG_PICTURES_DIR/zephyrdash/", "screenshots (else $XDG_DATA_HOME/zephyrdash/screenshots/)"},
};
const int CCommandLine::FILE_COUNT = sizeof(FILES) / sizeof(FILES[0]);

const CCommandLine::Entry CCommandLine::EXIT_STATUSES[] = {
    {"0", "a normal end"},
    {"1",
     "the game could not start (no content, an unreadable input script, a trace that cannot be created) "
     "or a requested screenshot or trace was not written"},
    {"2", "a usage error"},
};
const int CCommandLine::EXIT_STATUS_COUNT = sizeof(EXIT_STATUSES) / sizeof(EXIT_STATUSES[0]);

namespace {

// Leaves out the two spaces HelpLine puts before each name, so help normally begins after 32
// characters.
const int HELP_COLUMN = 30;
const size_t HELP_WIDTH = 100;

// Options that cannot both be given.
const char* const EXCLUSIVE[][2] = {
    {"--fps60", "--fps30"},
    {"--window", "--headless"},
    {"--no-draw", "--screenshot"},
};

bool ParseScreenshot(const std::string& text, CCommandLine::Screenshot& shot) {
    const size_t colon = text.find(':');
    unsigned long frame = 0;
    if (colon == std::string::npos || colon + 1 == text.size()) return false;
    if (!ParseDecimal(text.substr(0, colon), 0x7fffffffUL, frame)) return false;
    shot = CCommandLine::Screenshot{static_cast<int>(frame), text.substr(colon + 1)};
    return true;
}

const CCommandLine::Option* FindOption(const std::string& name) {
    for (int i = 0; i < CCommandLine::OPTION_COUNT; ++i)
        if (name == CCommandLine::OPTIONS[i].name) return &CCommandLine::OPTIONS[i];
    return nullptr;
}

// One entry of a help section: the name padded to the help column, then
// the help, wrapped at the help width under the help column.
std::string HelpLine(std::string left, const std::string& help) {
    // At least two spaces part name and help. "--seed N" is padded from 8 to 30 characters, while
    // the 40 of the settings.ini path grow to 42, and only its wrapped lines return to the help
    // column.
    left.resize(std::max<size_t>(left.size() + 2, HELP_COLUMN), ' ');
    std::string text = "  " + left;
    size_t lineStart = 0;
    for (size_t at = 0; at < help.size();) {
        size_t end = help.find(' ', at);
        if (end == std::string::npos) end = help.size();
        // The 1 is the space before the word: on a line of 90 characters a word of 9 still fits,
        // one of 10 moves down. The first word stays beside the name, and a word too long for a
        // line is put there uncut.
        if (at > 0 && text.size() - lineStart + (end - at) + 1 > HELP_WIDTH) {
            // The position just after the newline added next, so the indent counts towards the
            // width.
            lineStart = text.size() + 1;
            text += "\n" + std::string(HELP_COLUMN + 2, ' ');
        } else if (at > 0) {
            text += ' ';
        }
        text.append(help, at, end - at);
        at = end + 1;
    }
    return text + "\n";
}

std::string HelpEntries(const CCommandLine::Entry* entries, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += HelpLine(entries[i].name, entries[i].help);
    return text;
}

std::string HelpSection(const char* title, const CCommandLine::Entry* entries, int count) {
    return std::string("\n") + title + ":\n" + HelpEntries(entries, count);
}

// The settings file with every key of the settings, then the other files.
std::string FilesSection() {
    const CCommandLine::Entry& settings = CCommandLine::SETTINGS_FILE;
    return "\nfiles (a headless run uses them only with --config):\n" +
           HelpLine(settings.name, settings.help + CSettings::KeysInBrief()) +
           HelpEntries(CCommandLine::FILES, CCommandLine::FILE_COUNT);
}

std::string Quoted(const std::string& text) { return "'" + PrintableExcerpt(text) + "'"; }

}  // namespace

std::string CCommandLine::Help() {
    std::string text = std::string(USAGE) + "\n\noptions (--name VALUE or --name=VALUE):\n";
    for (int i = 0; i < OPTION_COUNT; ++i)
        text += HelpLine(
            std::string(OPTIONS[i].name) + (OPTIONS[i].value ? std::string(" ") + OPTIONS[i].value : ""),
            OPTIONS[i].help);
    text += HelpSection("keys", KEYS, KEY_COUNT);
    text += HelpSection("environment", ENVIRONMENT, ENVIRONMENT_COUNT);
    text += FilesSection();
    text += HelpSection("exit status", EXIT_STATUSES, EXIT_STATUS_COUNT);
    return text;
}

std::string CCommandLine::UsageError(const std::string& problem) { return problem + "; try --help"; }

bool CCommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    std::vector<std::string> given;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // Only words starting with "--" are split, at the first '=', so "--trace=a=b" names the
        // file "a=b". Otherwise equals is npos and the substr below yields the whole word, which
        // makes "-h=1" an unknown option.
        const size_t equals = word.compare(0, 2, "--") == 0 ? word.find('=') : std::string::npos;
        std::string name = word.substr(0, equals);
        if (name == "-h") name = "--help";
        const Option* option = FindOption(name);
        if (!option) {
            error = "unknown option " + Quoted(word);
            return false;
        }
        std::string value;
        if (equals != std::string::npos) {
            if (!option->value) {
                error = name + " takes no value";
                return false;
            }
            value = word.substr(equals + 1);
        } else if (option->value) {
            if (i + 1 >= argc) {
                error = name + " needs a value (" + option->value + ")";
                return false;
            }
            // The next word is the value whatever it looks like, dashes included. Moving i on
            // keeps it from being read as an option.
            value = argv[++i];
        }
        if (!Apply(*option, value, error)) return false;
        // The names are collected because the members cannot show a conflict: after "--fps60
        // --fps30" m_fps holds just 30.
        given.push_back(name);
    }
    for (const auto& pair : EXCLUSIVE) {
        if (std::find(given.begin(), given.end(), pair[0]) != given.end() &&
            std::find(given.begin(), given.end(), pair[1]) != given.end()) {
            error = std::string(pair[0]) + " and " + pair[1] + " cannot be used together";
            return false;
        }
    }
    // Tested after the loop, so "--no-draw --headless" is as good as the other order.
    if (m_noDraw && !m_headless) {
        error = "--no-draw needs --headless";
        return false;
    }
    return true;
}

bool CCommandLine::Apply(const Option& option, const std::string& value, std::string& error) {
    const std::string name = option.name;
    unsigned long number = 0;
    Screenshot shot;
    if (name == "--fps60" || name == "--fps30") {
        m_fps = name == "--fps60" ? 60 : 30;
    } else if (name == "--window") {
        m_window = true;
    } else if (name == "--headless") {
        m_headless = true;
    } else if (name == "--no-draw") {
        m_noDraw = true;
    } else if (name == "--autopilot") {
        m_autopilot = true;
    } else if (name == "--timedemo") {
        m_timedemo = true;
    } else if (name == "--help") {
        m_help = true;
    } else if (name == "--version") {
        m_version = true;
    } else if (name == "--frames") {
        if (!ParseDecimal(value, 0x7fffffffUL, number)) {
            error = "--frames needs a frame count, not " + Quoted(value);
            return false;
        }
        m_frames = static_cast<int>(number);
    } else if (name == "--seed") {
        if (!ParseDecimal(value, 0xffffffffUL, number)) {
            error = "--seed needs a number from 0 to 4294967295, not " + Quoted(value);
            return false;
        }
        m_seed = static_cast<unsigned>(number);
    } else if (name == "--screenshot") {
        if (!ParseScreenshot(value, shot)) {
            error = "--screenshot needs FRAME:FILE.png, not " + Quoted(value);
            return false;
        }
        m_screenshots.push_back(shot);
    } else if (value.empty()) {
        error = name + " needs a non-empty value";
        return false;
    } else if (name == "--input") {
        m_input = value;
    } else if (name == "--record") {
        m_record = value;
    } else if (name == "--config") {
        m_config = value;
    } else if (name == "--timing") {
        m_timing = value;
    } else if (name == "--trace") {
        m_trace = value;
    } else if (name == "--data") {
        m_data = value;
    } else if (name == "--soundfont") {
        m_soundfont = value;
    }
    return true;
}
