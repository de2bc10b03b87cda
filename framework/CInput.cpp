#include "framework/CInput.h"

#include <cstring>

KeyBindings CInput::s_bindings = KeyBindings::Defaults();
int CInput::s_startMeaning = BUTTON_PAUSE;
CInput g_Input;
int CInput::s_previous[INPUT_BUTTONS];

namespace {

// GetKeyboardState reports a held key in the high bit of its byte; the low bit is the toggle
// state.
constexpr BYTE KEY_DOWN = 0x80;
constexpr double LOW_THRESHOLD = 0.4;
constexpr double HIGH_THRESHOLD = 0.6;
constexpr int JOYSTICK_GAME_BUTTONS = 4;

constexpr DWORD JOYSTICK_START = 1u << 7;  // a controller's Start, a plain joystick's eighth button

JOYINFOEX PositionRequest() {
    JOYINFOEX info;
    std::memset(&info, 0, sizeof(info));
    // joyGetPosEx needs the structure's size filled in before the call.
    info.dwSize = sizeof(info);
    info.dwFlags = JOY_RETURNALL;
    return info;
}

}  // namespace

KeyBindings KeyBindings::Defaults() {
    KeyBindings bindings;
    bindings.keys[BUTTON_RIGHT] = {VK_RIGHT, VK_NUMPAD6};
    bindings.keys[BUTTON_LEFT] = {VK_LEFT, VK_NUMPAD4};
    bindings.keys[BUTTON_UP] = {VK_UP, VK_NUMPAD8};
    bindings.keys[BUTTON_DOWN] = {VK_DOWN, VK_NUMPAD2};
    bindings.keys[BUTTON_SHOT] = {'Z'};
    bindings.keys[BUTTON_MISSILE] = {'X'};
    bindings.keys[BUTTON_PAUSE] = {'C'};
    bindings.keys[BUTTON_SPARE] = {'V'};
    return bindings;
}

void CInput::SetKeyBindings(const KeyBindings& bindings) { s_bindings = bindings; }

void CInput::SetStartMeaning(int button) { s_startMeaning = button; }

CInput::CInput() {
    std::memset(m_joyCaps, 0, sizeof(m_joyCaps));
    joyGetNumDevs();
    const UINT ids[2] = {JOYSTICKID1, JOYSTICKID2};
    for (int j = 0; j < 2; ++j) {
        JOYINFOEX info = PositionRequest();
        if (joyGetPosEx(ids[j], &info) == JOYERR_NOERROR)
            joyGetDevCapsA(ids[j], &m_joyCaps[j], sizeof(JOYCAPSA));
    }
    std::memset(m_pressed, 0, sizeof(m_pressed));
    std::memset(m_triggered, 0, sizeof(m_triggered));
}

int CInput::Update() {
    // Must come before ReadKeyboard(), which clears the flags being saved.
    std::memcpy(s_previous, m_pressed, sizeof(m_pressed));
    ReadKeyboard();
    ReadJoystick();
    // Set for the one frame in which a button goes from up to down; holding it gives 1, then 0
    // from the next frame on.
    for (int n = 0; n < INPUT_BUTTONS; ++n) m_triggered[n] = m_pressed[n] && !s_previous[n];
    return 1;
}

void CInput::ReadKeyboard() {
    BYTE keys[256];
    std::memset(keys, 0, sizeof(keys));
    GetKeyboardState(keys);
    for (int n = 0; n < INPUT_BUTTONS; ++n) {
        m_pressed[n] = 0;
        // The range test keeps a bound key code from indexing outside the 256 entries.
        for (int vk : s_bindings.keys[n])
            if (vk > 0 && vk < 256 && (keys[vk] & KEY_DOWN)) m_pressed[n] = 1;
    }
}

// The joystick only ever adds presses to what the keyboard set.
void CInput::ReadJoystick() {
    JOYINFOEX info = PositionRequest();
    if (joyGetPosEx(JOYSTICKID1, &info) != JOYERR_NOERROR) return;
    const JOYCAPSA& caps = m_joyCaps[0];
    const double xRange = static_cast<UINT>(caps.wXmax - caps.wXmin);
    const double yRange = static_cast<UINT>(caps.wYmax - caps.wYmin);
    if (info.dwXpos < LOW_THRESHOLD * xRange) m_pressed[BUTTON_LEFT] = 1;
    if (info.dwXpos > HIGH_THRESHOLD * xRange) m_pressed[BUTTON_RIGHT] = 1;
    if (info.dwYpos < LOW_THRESHOLD * yRange) m_pressed[BUTTON_UP] = 1;
    if (info.dwYpos > HIGH_THRESHOLD * yRange) m_pressed[BUTTON_DOWN] = 1;
    for (int b = 0; b < JOYSTICK_GAME_BUTTONS; ++b)
        if (info.dwButtons & (1u << b)) m_pressed[FIRST_JOYSTICK_BUTTON + b] = 1;
    ReadStart(info);
}

void CInput::ReadStart(const JOYINFOEX& info) {
    if (!(info.dwButtons & JOYSTICK_START)) {
        m_startMeaning = -1;
        return;
    }
    // The meaning is kept for as long as Start is held. If a hold that began as button 4 turned
    // into 6 when the scene changed, Update() would see 6 as a fresh press.
    if (m_startMeaning < 0) m_startMeaning = s_startMeaning;
    m_pressed[m_startMeaning] = 1;
}

// A button number out of range reads as not pressed.
int CInput::IsPressed(int n) const { return n >= 0 && n < INPUT_BUTTONS ? m_pressed[n] : 0; }

int CInput::IsTriggered(int n) const { return n >= 0 && n < INPUT_BUTTONS ? m_triggered[n] : 0; }
