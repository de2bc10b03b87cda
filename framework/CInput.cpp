#include "framework/CInput.h"

#include <cstring>

CInput g_Input;
int CInput::s_previous[INPUT_BUTTONS];

namespace {

constexpr BYTE KEY_DOWN = 0x80;
constexpr double LOW_THRESHOLD = 0.4;
constexpr double HIGH_THRESHOLD = 0.6;

JOYINFOEX PositionRequest() {
    JOYINFOEX info;
    std::memset(&info, 0, sizeof(info));
    info.dwSize = sizeof(info);
    info.dwFlags = JOY_RETURNALL;
    return info;
}

}  // namespace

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
    std::memcpy(s_previous, m_pressed, sizeof(m_pressed));
    ReadKeyboard();
    ReadJoystick();
    for (int n = 0; n < INPUT_BUTTONS; ++n) m_triggered[n] = m_pressed[n] && !s_previous[n];
    return 1;
}

void CInput::ReadKeyboard() {
    BYTE keys[256];
    std::memset(keys, 0, sizeof(keys));
    GetKeyboardState(keys);
    auto down = [&keys](int vk) { return (keys[vk] & KEY_DOWN) ? 1 : 0; };
    m_pressed[0] = down(VK_RIGHT);
    m_pressed[1] = down(VK_LEFT);
    m_pressed[2] = down(VK_UP);
    m_pressed[3] = down(VK_DOWN);
    if (down(VK_NUMPAD6)) m_pressed[0] = 1;
    if (down(VK_NUMPAD4)) m_pressed[1] = 1;
    if (down(VK_NUMPAD8)) m_pressed[2] = 1;
    if (down(VK_NUMPAD2)) m_pressed[3] = 1;
    m_pressed[4] = down('Z');
    m_pressed[5] = down('X');
    m_pressed[6] = down('C');
    m_pressed[7] = down('V');
}

// The joystick only ever adds presses to what the keyboard set.
void CInput::ReadJoystick() {
    JOYINFOEX info = PositionRequest();
    if (joyGetPosEx(JOYSTICKID1, &info) != JOYERR_NOERROR) return;
    const JOYCAPSA& caps = m_joyCaps[0];
    const double xRange = static_cast<UINT>(caps.wXmax - caps.wXmin);
    const double yRange = static_cast<UINT>(caps.wYmax - caps.wYmin);
    if (info.dwXpos < LOW_THRESHOLD * xRange) m_pressed[1] = 1;
    if (info.dwXpos > HIGH_THRESHOLD * xRange) m_pressed[0] = 1;
    if (info.dwYpos < LOW_THRESHOLD * yRange) m_pressed[2] = 1;
    if (info.dwYpos > HIGH_THRESHOLD * yRange) m_pressed[3] = 1;
    for (int b = 0; b < 4; ++b)
        if (info.dwButtons & (1u << b)) m_pressed[4 + b] = 1;
}

int CInput::IsPressed(int n) const { return n >= 0 && n < INPUT_BUTTONS ? m_pressed[n] : 0; }

int CInput::IsTriggered(int n) const { return n >= 0 && n < INPUT_BUTTONS ? m_triggered[n] : 0; }
