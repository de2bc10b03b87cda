#include "app/CInputScript.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "app/DecimalNumber.h"
#include "app/PrintableText.h"
#include "framework/CInput.h"
#include "win/PlatformInputOverride.h"

namespace {

constexpr DWORD AXIS_MIN = 0;
constexpr DWORD AXIS_CENTRE = 32767;
constexpr DWORD AXIS_MAX = 65535;

struct KeyName {
    const char* name;
    int vk;
};

const KeyName HELD_KEYS[] = {
    {"Left", VK_LEFT},    {"Right", VK_RIGHT},  {"Up", VK_UP},        {"Down", VK_DOWN},
    {"Num2", VK_NUMPAD2}, {"Num4", VK_NUMPAD4}, {"Num6", VK_NUMPAD6}, {"Num8", VK_NUMPAD8},
    {"Z", 'Z'},           {"X", 'X'},           {"C", 'C'},           {"V", 'V'},
};

// The keys that hold the game buttons with the default bindings, in button order.
const char* const BUTTON_NAMES[INPUT_BUTTONS] = {"Right", "Left", "Up", "Down", "Z", "X", "C", "V"};

const KeyName WINDOW_KEYS[] = {
    {"Esc", VK_ESCAPE}, {"F1", VK_F1}, {"F2", VK_F2}, {"F3", VK_F3}, {"F12", VK_F12},
};

// 0 means not found and ParseLine tests it as false, so no table may hold a key with code 0.
int FindKey(const KeyName* table, size_t count, const std::string& name) {
    for (size_t i = 0; i < count; ++i)
        if (name == table[i].name) return table[i].vk;
    return 0;
}

// Sets a stick axis, refusing two opposite directions on one line.
bool SetAxis(DWORD& axis, DWORD value, std::string& problem) {
    // The centre doubles as "not set yet". "JoyLeft" moves the axis to 0; a second "JoyLeft"
    // passes, while "JoyRight" asks for 65535 and is refused.
    if (axis != AXIS_CENTRE && axis != value) {
        problem = "opposite joystick directions together";
        return false;
    }
    axis = value;
    return true;
}

bool ParseFrame(const std::string& word, int& frame) {
    unsigned long value = 0;
    if (!ParseDecimal(word, 0x7fffffffUL, value)) return false;
    frame = static_cast<int>(value);
    return true;
}

}  // namespace

CInputScript::Entry CInputScript::Idle() {
    Entry entry;
    entry.joystick = PlatformRestingJoystick();
    return entry;
}

bool CInputScript::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "the input script " + path + " is a folder";
        return false;
    }
    if (std::filesystem::file_size(path, ec) > MAX_BYTES && !ec) {
        error = "the input script " + path + " is larger than " + std::to_string(MAX_BYTES >> 20) + " MB";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (file) text << file.rdbuf();
    if (!file || file.bad()) {
        error = "cannot read the input script " + path;
        return false;
    }
    return Parse(text.str(), path, error);
}

const char* CInputScript::ButtonName(int n) {
    return n >= 0 && n < INPUT_BUTTONS ? BUTTON_NAMES[n] : nullptr;
}

const char* CInputScript::WindowKeyName(int vk) {
    for (const KeyName& key : WINDOW_KEYS)
        if (key.vk == vk) return key.name;
    return nullptr;
}

bool CInputScript::Parse(const std::string& text, const std::string& name, std::string& error) {
    m_lines.clear();
    m_windowKeys.clear();
    m_currentLine = SIZE_MAX;
    m_warnings.clear();
    std::istringstream lines(text);
    std::string line, headerProblem;
    std::getline(lines, line);
    m_origin = CRecordingHeader::Parse(line, headerProblem);
    const bool recording = m_origin || !headerProblem.empty();
    if (!headerProblem.empty())
        m_warnings.push_back(name + ":1: the recording's first line cannot be read (" + headerProblem +
                             "): it replays without its seed, mode and high score");
    lines.clear();
    lines.seekg(0);
    int lastLine = 1;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        lastLine = number;
        Entry entry = Idle();
        std::string problem;
        if (!ParseLine(line, entry, problem) || !Keep(entry)) {
            error = name + ":" + std::to_string(number) + ": " +
                    (problem.empty() ? "too many window keys" : problem);
            m_lines.clear();
            return false;
        }
    }
    const auto lastKeys = m_windowKeys.end() - (m_lines.empty() ? 0 : m_lines.back().windowKeyCount);
    if (recording &&
        (m_lines.empty() || std::find(lastKeys, m_windowKeys.end(), VK_ESCAPE) == m_windowKeys.end()))
        m_warnings.push_back(
            name + ":" + std::to_string(lastLine) +
            ": the recording ends here without the Esc that ends every recording: it was cut "
            "short");
    return true;
}

bool CInputScript::ParseLine(const std::string& line, Entry& entry, std::string& problem) const {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (!ParseFrame(word, entry.frame)) {
        problem = "expected a frame number, found '" + PrintableExcerpt(word) + "'";
        return false;
    }
    if (!m_lines.empty() && entry.frame <= m_lines.back().frame) {
        problem = "frame " + std::to_string(entry.frame) + " does not come after frame " +
                  std::to_string(m_lines.back().frame);
        return false;
    }
    JOYINFOEX& joy = entry.joystick;
    while (words >> word) {
        if (const int vk = FindKey(HELD_KEYS, std::size(HELD_KEYS), word)) {
            entry.keys[vk] = 0x80;
        } else if (const int windowKey = FindKey(WINDOW_KEYS, std::size(WINDOW_KEYS), word)) {
            entry.windowKeys.push_back(windowKey);
        } else if (word.size() == 4 && word.compare(0, 3, "Joy") == 0 && word[3] >= '1' && word[3] <= '4') {
            joy.dwButtons |= 1u << (word[3] - '1');
        } else if (word == "JoyLeft" || word == "JoyRight") {
            if (!SetAxis(joy.dwXpos, word == "JoyLeft" ? AXIS_MIN : AXIS_MAX, problem)) return false;
        } else if (word == "JoyUp" || word == "JoyDown") {
            if (!SetAxis(joy.dwYpos, word == "JoyUp" ? AXIS_MIN : AXIS_MAX, problem)) return false;
        } else {
            problem = "unknown name '" + PrintableExcerpt(word) + "'";
            return false;
        }
    }
    return true;
}

bool CInputScript::Keep(const Entry& entry) {
    if (entry.windowKeys.size() > UINT8_MAX) return false;
    Line line;
    line.frame = entry.frame;
    for (size_t i = 0; i < std::size(HELD_KEYS); ++i)
        if (entry.keys[HELD_KEYS[i].vk]) line.held |= static_cast<uint16_t>(1u << i);
    line.joyButtons = static_cast<uint8_t>(entry.joystick.dwButtons);
    line.joyX = entry.joystick.dwXpos;
    line.joyY = entry.joystick.dwYpos;
    line.firstWindowKey = static_cast<uint32_t>(m_windowKeys.size());
    line.windowKeyCount = static_cast<uint8_t>(entry.windowKeys.size());
    for (int vk : entry.windowKeys) m_windowKeys.push_back(static_cast<uint8_t>(vk));
    m_lines.push_back(line);
    return true;
}

void CInputScript::Expand(const Line& line) const {
    m_current = Idle();
    m_current.frame = line.frame;
    for (size_t i = 0; i < std::size(HELD_KEYS); ++i)
        if (line.held & (1u << i)) m_current.keys[HELD_KEYS[i].vk] = 0x80;
    m_current.joystick.dwButtons = line.joyButtons;
    m_current.joystick.dwXpos = line.joyX;
    m_current.joystick.dwYpos = line.joyY;
    const auto first = m_windowKeys.begin() + line.firstWindowKey;
    m_current.windowKeys.assign(first, first + line.windowKeyCount);
}

const CInputScript::Entry* CInputScript::At(int frame) const {
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), frame,
                                        [](int f, const Line& line) { return f < line.frame; });
    if (after == m_lines.begin()) return nullptr;
    const size_t index = static_cast<size_t>(after - m_lines.begin()) - 1;
    if (index != m_currentLine) {
        Expand(m_lines[index]);
        m_currentLine = index;
    }
    return &m_current;
}
