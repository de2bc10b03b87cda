// The keyboard and the first joystick as eight game buttons, read once per
// frame by the frame driver.
#pragma once

#include <vector>

#include "win/windows.h"

// The game buttons, as IsPressed and IsTriggered number them.
enum GameButton {
    BUTTON_RIGHT,
    BUTTON_LEFT,
    BUTTON_UP,
    BUTTON_DOWN,
    BUTTON_SHOT,  // also starts a game on the title screen
    BUTTON_MISSILE,
    BUTTON_PAUSE,
    BUTTON_SPARE,  // held like the others; the game gives it no use
    INPUT_BUTTONS
};
// A joystick's buttons 1 to 4 hold the game buttons from this one on.
const int FIRST_JOYSTICK_BUTTON = BUTTON_SHOT;

// The keyboard keys of each button, as virtual keys; any of them holds it.
struct KeyBindings {
    std::vector<int> keys[INPUT_BUTTONS];

    // Arrows and numeric pad 6/4/8/2, Z, X, C, V.
    static KeyBindings Defaults();
};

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

    // The keys every CInput reads from now on (the defaults until then).
    static void SetKeyBindings(const KeyBindings& bindings);
    // The button a controller's Start holds when it goes down from now on:
    // start on the title screen, pause elsewhere (the frame driver knows the scene).
    static void SetStartMeaning(int button);

  private:
    void ReadKeyboard();
    void ReadJoystick();
    void ReadStart(const JOYINFOEX& info);

    JOYCAPSA m_joyCaps[2];
    int m_pressed[INPUT_BUTTONS];
    int m_triggered[INPUT_BUTTONS];
    // The button a held controller Start stands for, chosen when it went
    // down; -1 while it is up.
    int m_startMeaning = -1;

    static int s_previous[INPUT_BUTTONS];
    static KeyBindings s_bindings;
    static int s_startMeaning;
};

extern CInput g_Input;
