#include "app/CSettings.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "PlatformUserFiles.h"
#include "app/PrintableText.h"
#include "win/PlatformKeyNames.h"

namespace {

using Kind = CSettings::Kind;

template <typename T>
struct Choice {
    const char* word;
    T value;
};

template <typename T, size_t N>
std::vector<std::string> WordsOf(const Choice<T> (&choices)[N]) {
    std::vector<std::string> words;
    for (const Choice<T>& choice : choices) words.push_back(choice.word);
    return words;
}

// Looks the word up exactly, case included, and leaves out alone when it is not found. The message
// is built from the table, so three choices read "expected integer, fit or stretch" and two read
// "expected yes or no".
template <typename T, size_t N>
bool Choose(const Choice<T> (&choices)[N], const std::string& value, T& out, std::string& problem) {
    for (const Choice<T>& choice : choices)
        if (value == choice.word) {
            out = choice.value;
            return true;
        }
    problem = "expected ";
    for (size_t i = 0; i < N; ++i)
        problem += std::string(i ? (i + 1 == N ? " or " : ", ") : "") + choices[i].word;
    return false;
}

bool Volume(const std::string& value, int& out, std::string& problem) {
    problem = "expected a volume from 0 to " + std::to_string(CSettings::MAX_VOLUME);
    if (value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int volume = std::stoi(value);
    if (volume > CSettings::MAX_VOLUME) return false;
    out = volume;
    return true;
}

// A comma-separated list of key names; empty for none.
bool Keys(const std::string& value, std::vector<int>& out, std::string& problem) {
    std::vector<int> keys;
    std::istringstream names(value);
    std::string name;
    while (std::getline(names, name, ',')) {
        const size_t first = name.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        name = name.substr(first, name.find_last_not_of(" \t") + 1 - first);
        const int vk = PlatformVirtualKeyFromName(name);
        if (!vk) {
            problem = "unknown key name '" + PrintableExcerpt(name) + "'";
            return false;
        }
        keys.push_back(vk);
    }
    out = keys;
    return true;
}

bool ControllerButton(const std::string& value, int& out, std::string& problem) {
    const int button = PlatformControllerButtonFromName(value);
    if (button < 0) {
        problem = "unknown controller button '" + PrintableExcerpt(value) +
                  "' (a, b, x, y, back, start, leftshoulder, ...)";
        return false;
    }
    out = button;
    return true;
}

const Choice<bool> YES_NO[] = {{"yes", true}, {"no", false}};
const Choice<PresentScaling> SCALINGS[] = {
    {"integer", PresentScaling::Integer}, {"fit", PresentScaling::Fit}, {"stretch", PresentScaling::Stretch}};
const Choice<bool> FILTERS[] = {{"nearest", false}, {"linear", true}};
// The default first, as every list of words the player reads gives it.
const Choice<VsyncMode> VSYNCS[] = {
    {"on", VsyncMode::On}, {"off", VsyncMode::Off}, {"adaptive", VsyncMode::Adaptive}};

// What a key takes in a word or two: the range, the words of a choice, or the names.
std::string Brief(Kind kind) {
    switch (kind) {
        case Kind::MusicVolume:
        case Kind::EffectsVolume:
            return "0-" + std::to_string(CSettings::MAX_VOLUME);
        case Kind::Keys:
        case Kind::ScreenshotKeys:
            return "SDL key names";
        case Kind::Pad:
            return "controller buttons";
        default:
            break;
    }
    std::string words;
    for (const std::string& word : CSettings::Words(kind)) words += (words.empty() ? "" : "/") + word;
    return words;
}

}  // namespace

const CSettings::Key CSettings::KEYS[] = {
    {"music_volume", "music volume, 0 to 100", "100", Kind::MusicVolume, 0},
    {"effects_volume", "sound effects volume, 0 to 100", "100", Kind::EffectsVolume, 0},
    {"fullscreen", "yes: desktop full screen; no: a window (--window also gives one)", "yes",
     Kind::Fullscreen, 0},
    {"scaling",
     "integer: the largest whole multiple of 640 x 480; fit: the largest 4:3 picture; stretch: the whole "
     "window",
     "integer", Kind::Scaling, 0},
    {"texture_filter", "nearest: sharp texels; linear: textures magnified smoothly", "nearest",
     Kind::TextureFilter, 0},
    {"vsync",
     "on, off, or adaptive (waits for the display unless a frame is late); only a 60 Hz display is waited "
     "for",
     "on", Kind::Vsync, 0},
    {"key_right", "keys that steer right: SDL key names, separated by commas", "Right, Keypad 6", Kind::Keys,
     BUTTON_RIGHT},
    {"key_left", "keys that steer left", "Left, Keypad 4", Kind::Keys, BUTTON_LEFT},
    {"key_up", "keys that steer up", "Up, Keypad 8", Kind::Keys, BUTTON_UP},
    {"key_down", "keys that steer down", "Down, Keypad 2", Kind::Keys, BUTTON_DOWN},
    {"key_shoot", "keys that shoot, and start a game on the title screen", "Z", Kind::Keys, BUTTON_SHOT},
    {"key_missile", "keys that launch a missile", "X", Kind::Keys, BUTTON_MISSILE},
    {"key_pause", "keys that pause and resume", "C", Kind::Keys, BUTTON_PAUSE},
    {"key_button4", "keys of the fourth button (the game gives it no use)", "V", Kind::Keys, BUTTON_SPARE},
    {"key_screenshot",
     "keys that save a screenshot besides Print Screen, which desktops often keep for their own; empty for "
     "none",
     "F9", Kind::ScreenshotKeys, 0},
    {"pad_shoot", "controller button that shoots: an SDL game controller button name", "a", Kind::Pad,
     BUTTON_SHOT},
    {"pad_missile", "controller button that launches a missile", "b", Kind::Pad, BUTTON_MISSILE},
    {"pad_pause", "controller button that pauses (Start also pauses, and starts on the title)", "x",
     Kind::Pad, BUTTON_PAUSE},
    {"pad_button4", "controller button of the fourth button", "y", Kind::Pad, BUTTON_SPARE},
};
const int CSettings::KEY_COUNT = sizeof(KEYS) / sizeof(KEYS[0]);

namespace {

// Stores a value; false with what is wrong with it.
bool Store(CSettings& s, const CSettings::Key& key, const std::string& value, std::string& problem) {
    switch (key.kind) {
        case Kind::MusicVolume:
            return Volume(value, s.m_musicVolume, problem);
        case Kind::EffectsVolume:
            return Volume(value, s.m_effectsVolume, problem);
        case Kind::Fullscreen:
            return Choose(YES_NO, value, s.m_fullscreen, problem);
        case Kind::Scaling:
            return Choose(SCALINGS, value, s.m_scaling, problem);
        case Kind::TextureFilter:
            return Choose(FILTERS, value, s.m_linearTextures, problem);
        case Kind::Vsync:
            return Choose(VSYNCS, value, s.m_vsync, problem);
        case Kind::Keys:
            return Keys(value, s.m_keys.keys[key.button], problem);
        case Kind::ScreenshotKeys:
            return Keys(value, s.m_screenshotKeys, problem);
        case Kind::Pad:
            return ControllerButton(value, s.m_controllerButtons[key.button - FIRST_JOYSTICK_BUTTON],
                                    problem);
    }
    return false;
}

// Strips carriage returns too, so lines ending in CR LF read the same as plain ones.
std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
}

const CSettings::Key* FindKey(const std::string& name) {
    for (const CSettings::Key& key : CSettings::KEYS)
        if (name == key.name) return &key;
    return nullptr;
}

void Say(const std::string& message) { std::fprintf(stderr, "zephyrdash: %s\n", message.c_str()); }

}  // namespace

// Takes the defaults through the same parser as the file, so the table also fills the key lists
// and controller buttons that the class itself leaves without useful values.
CSettings::CSettings() {
    std::vector<std::string> problems;
    Parse(DefaultText(), "the defaults", problems);
}

std::string CSettings::DefaultText() {
    std::string text =
        "# Zephyrdash settings: \"key = value\" lines; '#' starts a comment line.\n"
        "# A key that is missing or has a bad value keeps the default shown here.\n";
    for (const Key& key : KEYS)
        text += std::string("\n# ") + key.comment + "\n" + key.name + " = " + key.defaultValue + "\n";
    return text;
}

std::vector<std::string> CSettings::Words(Kind kind) {
    switch (kind) {
        case Kind::Fullscreen:
            return WordsOf(YES_NO);
        case Kind::Scaling:
            return WordsOf(SCALINGS);
        case Kind::TextureFilter:
            return WordsOf(FILTERS);
        case Kind::Vsync:
            return WordsOf(VSYNCS);
        default:
            return {};
    }
}

std::string CSettings::KeysInBrief() {
    std::string text;
    int first = 0;
    while (first < KEY_COUNT) {
        const std::string brief = Brief(KEYS[first].kind);
        int end = first + 1;
        while (end < KEY_COUNT && Brief(KEYS[end].kind) == brief) ++end;
        // A pair reads "a and b"; a longer run is a plain list.
        const char* between = end - first == 2 ? " and " : " ";
        text += std::string(first ? ", " : "") + KEYS[first].name;
        for (int k = first + 1; k < end; ++k) text += between + std::string(KEYS[k].name);
        text += " (" + brief + ")";
        first = end;
    }
    return text;
}

std::string CSettings::DefaultPath() {
    const std::string folder = PlatformConfigFolder();
    return folder.empty() ? folder : folder + "/settings.ini";
}

void CSettings::Parse(const std::string& text, const std::string& name, std::vector<std::string>& problems) {
    // Editors may begin a UTF-8 file with a byte-order mark.
    const std::string MARK = "\xEF\xBB\xBF";
    std::istringstream lines(text.compare(0, MARK.size(), MARK) == 0 ? text.substr(MARK.size()) : text);
    std::string line;
    size_t more = 0;  // problems past the ones told
    auto tell = [&problems, &more](const std::string& problem) {
        if (problems.size() < MAX_MESSAGES)
            problems.push_back(problem);
        else
            ++more;
    };
    for (int number = 1; std::getline(lines, line); ++number) {
        line = Trim(line);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        const std::string where = name + ":" + std::to_string(number) + ": ";
        const size_t equals = line.find('=');
        if (equals == std::string::npos) {
            tell(where + "not a \"key = value\" line; it is ignored");
            continue;
        }
        const std::string keyName = Trim(line.substr(0, equals));
        const std::string value = Trim(line.substr(equals + 1));
        const Key* key = FindKey(keyName);
        if (!key) {
            tell(where + "unknown key '" + PrintableExcerpt(keyName) + "'; it is ignored");
            continue;
        }
        std::string problem;
        if (!Store(*this, *key, value, problem)) {
            std::string ignored;
            Store(*this, *key, key->defaultValue, ignored);
            tell(where + keyName + ": '" + PrintableExcerpt(value) + "': " + problem + "; the default (" +
                 key->defaultValue + ") is used");
        }
    }
    if (more) problems.push_back(name + ": and " + std::to_string(more) + " more");
}

void CSettings::Load(const std::string& path, bool makeFolders) {
    if (path.empty()) {
        Say("no settings folder (HOME is not set); the default settings are used");
        return;
    }
    std::string text, error;
    switch (PlatformReadFile(path, text, error)) {
        case ReadResult::Failed:
            Say("cannot read the settings " + path + ": " + error + "; the default settings are used");
            return;
        case ReadResult::Missing: {
            const size_t slash = path.find_last_of('/');
            const std::string folder = slash == std::string::npos || slash == 0 ? "" : path.substr(0, slash);
            std::error_code missing;
            if (!makeFolders && !folder.empty() && !std::filesystem::is_directory(folder, missing)) {
                Say("the settings folder " + folder + " does not exist; the default settings are used");
                return;
            }
            const bool written = (folder.empty() || PlatformMakeFolders(folder, error)) &&
                                 PlatformReplaceFile(path, DefaultText(), error);
            if (!written)
                Say("cannot write the default settings to " + path + ": " + error + "; they are used");
            return;
        }
        case ReadResult::Read:
            break;
    }
    std::vector<std::string> problems;
    Parse(text, path, problems);
    for (const std::string& problem : problems) Say(problem);
}

void CSettings::Apply(PlatformConfig& config) const {
    config.musicVolume = m_musicVolume;
    config.effectsVolume = m_effectsVolume;
    config.scaling = m_scaling;
    config.linearTextures = m_linearTextures;
    config.vsync = m_vsync;
    // Only turns windowed on, so a window already chosen in config is kept when the settings ask
    // for full screen.
    if (!m_fullscreen) config.windowed = true;
    for (int b = 0; b < CONTROLLER_GAME_BUTTONS; ++b) config.controllerButtons[b] = m_controllerButtons[b];
}
