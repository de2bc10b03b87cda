// The keyboard and the first joystick as eight game buttons, read once per
// frame by the frame driver.
#pragma once

#include "win/windows.h"

// Buttons: 0 right, 1 left, 2 up, 3 down, 4 shot and start, 5 missile,
// 6 pause, 7 not used by the game.
const int INPUT_BUTTONS = 8;

class CInput {
  public:
    // Reads the capabilities of joysticks 1 and 2 (zero for one that does not answer).
    CInput();

    // Reads the devices; returns 1.
    int Update();
    // Button n is held in this frame.
    int IsPressed(int n) const;
    // Button n went down in this frame.
    int IsTriggered(int n) const;

  private:
    void ReadKeyboard();
    void ReadJoystick();

    JOYCAPSA m_joyCaps[2];
    int m_pressed[INPUT_BUTTONS];
    int m_triggered[INPUT_BUTTONS];

    static int s_previous[INPUT_BUTTONS];
};

extern CInput g_Input;
