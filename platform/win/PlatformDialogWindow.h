// A modal dialog on screen: its own SDL window with the template's controls
// drawn by us, and the dialog manager's handling of keys and the mouse
// (Enter and Esc, Tab and the arrow keys, Space, clicks, the close box).
#pragma once

#include <memory>

#include "PlatformDialogFont.h"
#include "PlatformDialogLayout.h"
#include "win/windows.h"

struct SDL_Renderer;
struct PlatformDialogControl;
struct PlatformDialogTemplate;

class PlatformDialogWindow {
  public:
    explicit PlatformDialogWindow(HWND dialog);
    PlatformDialogWindow(const PlatformDialogWindow&) = delete;
    PlatformDialogWindow& operator=(const PlatformDialogWindow&) = delete;
    ~PlatformDialogWindow();

    // Opens the window, hidden; false when there is no display or no font.
    bool Create();
    void Show();
    // Handles a message of the dialog as the dialog manager does: keys,
    // clicks and painting. False for the messages that go to the dialog
    // procedure.
    bool Handle(const MSG& message);
    // Waits up to `milliseconds` for the player's next input to the dialog.
    void WaitForInput(int milliseconds);
    void Paint();

    const PlatformDialogLayout& Layout() const { return *m_layout; }
    // The texts drawn: the template's own, or its plain ones where no face
    // has the characters of the first.
    const char* Caption() const;
    const char* Text(int control) const;

  private:
    static constexpr int NOTHING = -1;
    static constexpr int CLOSE_BOX = -2;

    bool OpenFont();
    void HandleKey(WPARAM key);
    void HandleButtonDown(int x, int y);
    void HandleButtonUp(int x, int y);
    void Click(int control);
    void Command(int id);
    void CheckInGroup(int control);
    void MoveTab();
    void MoveInGroup(int step);
    bool IsButton(int control) const;
    static bool IsRadio(const PlatformDialogControl& c);
    // The first radio button of the run `control` belongs to.
    int RunStart(int control) const;

    void PaintFrame();
    void PaintControl(int control);
    void PaintText(const char* text, int x, int y, bool bold = false, bool white = false);
    void PaintPushButton(int control);
    void PaintRadioButton(int control);
    void PaintGroupBox(int control);
    void PaintFocus(const RECT& rect);

    HWND m_dialog;
    const PlatformDialogTemplate& m_template;
    PlatformDialogFont m_font;
    bool m_plain = false;  // the plain texts are shown
    std::unique_ptr<PlatformDialogLayout> m_layout;
    SDL_Renderer* m_renderer = nullptr;
    int m_focus = NOTHING;    // the control with the keyboard focus
    int m_pressed = NOTHING;  // the control or close box held down by the mouse
};

// Shows the dialog and delivers its messages until it ends, or until `stop`
// (when given) says the dialog is to give way.
void PlatformRunShownDialog(HWND dialog, PlatformDialogWindow& shown, bool (*stop)(HWND dialog));
