// Dialog resources: the program registers its dialog templates by id before
// DialogBoxParamA runs them (they take the place of compiled resources).
#pragma once

#include "windows.h"

enum PlatformControlKind {
    PLATFORM_DEFPUSHBUTTON,
    PLATFORM_AUTORADIOBUTTON,
    PLATFORM_GROUPBOX,
    PLATFORM_STATIC,
};

// A dialog shows its texts in the template's language where an installed
// face has their characters, else its plain texts (English): same layout,
// same controls, and never a row of empty boxes.
struct PlatformDialogControl {
    int id;  // -1 for controls without one
    PlatformControlKind kind;
    const char* text;
    int x, y, width, height;  // dialog units
    const char* plainText;    // null: the text itself
};

// A dialog opens centred on the screen.
struct PlatformDialogTemplate {
    const char* caption;
    int width, height;  // dialog units
    const char* fontName;
    int fontPoints;
    const PlatformDialogControl* controls;
    int controlCount;
    const char* plainCaption;  // null: the caption itself
};

// The template must outlive every dialog made from it.
void PlatformRegisterDialog(int resourceId, const PlatformDialogTemplate* dialogTemplate);
// The id of the template's default push button (IDOK when it has none).
int PlatformDefaultButtonId(const PlatformDialogTemplate& dialogTemplate);

// Where control `controlIndex` (template order), or the caption's close
// box, lies in a dialog's window, in pixels; false while the dialog is not
// drawn in a window of its own.
const int PLATFORM_CLOSE_BOX = -1;
BOOL PlatformGetDialogItemRect(HWND dialog, int controlIndex, RECT* rect);
