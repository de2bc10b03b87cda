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

struct PlatformDialogControl {
    int id;  // -1 for controls without one
    PlatformControlKind kind;
    const char* text;
    int x, y, width, height;  // dialog units
};

struct PlatformDialogTemplate {
    const char* caption;
    int x, y, width, height;  // dialog units
    const char* fontName;
    int fontPoints;
    const PlatformDialogControl* controls;
    int controlCount;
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
