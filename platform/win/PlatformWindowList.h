// Inside the window layer: the records behind window handles. Not for the game.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "win/windows.h"

struct SDL_Window;
struct PlatformDialogTemplate;
class PlatformDialogWindow;

struct HWND__ {
    std::string className;
    std::string title;
    WNDPROC windowProc = nullptr;  // ordinary windows
    DLGPROC dialogProc = nullptr;  // dialogs
    HWND owner = nullptr;
    SDL_Window* sdl = nullptr;  // a dialog's only while it is drawn in a window of its own
    bool visible = false;
    bool active = false;
    // Dialogs only.
    const PlatformDialogTemplate* dialogTemplate = nullptr;
    std::map<int, UINT> buttonChecks;
    bool dialogEnded = false;
    INT_PTR dialogResult = 0;
    PlatformDialogWindow* shownDialog = nullptr;  // while drawn in a window of its own
    bool messageBox = false;                      // a dialog made by MessageBoxA
};

// Starts SDL's video and events once; false, saying why on stderr, without a display.
bool PlatformStartVideo();
// Windows in creation order; handles point at records owned by the list.
std::vector<HWND>& PlatformWindows();
bool PlatformIsWindow(HWND window);
HWND PlatformWindowFromSdlId(uint32_t sdlWindowId);
// Adds a record and returns its handle; PlatformForgetWindow deletes it.
HWND PlatformAddWindow();
void PlatformForgetWindow(HWND window);
// The session or the user asks the program to end (SDL's quit, a message
// box closed by the window manager): every window but a message box is
// sent WM_CLOSE.
void PlatformRequestQuit();
// True once a quit was asked for, the quit message posted, or a window other
// than `except` has a close (or the Alt+F4 that makes one) waiting: the
// program is ending, and nothing may wait for an answer any more.
bool PlatformQuitUnderWay(HWND except);
// True once after the session asked to quit while a dialog was showing:
// the next window is closed as soon as it is made.
bool PlatformTakePendingQuit();
// Drops the queued messages of a window that is going away.
void PlatformDropMessages(HWND window);
// Calls the window's procedure (or its dialog procedure) directly.
LRESULT PlatformCallWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Sends WM_ACTIVATE when the window's active state changes.
void PlatformActivate(HWND window, bool active, bool minimised);
// Writes the legacy window name (WM_NAME) of a shown window from its UTF-8
// title where the display is X11: SDL writes it through the C library's
// locale, which garbles any title beyond ASCII in the C locale.
void PlatformSetLegacyWindowName(SDL_Window* window, const char* utf8);
// Where the display is X11: once its connection is lost (the server ended), the program says so
// and ends at once. X's own handler would end it through exit(), whose handlers shut SDL down
// over the lost connection and wait on it for ever.
void PlatformEndWhenTheDisplayIsLost();
// Switches a game window between desktop full screen and a window.
void PlatformToggleFullscreen(HWND window);
// Maps an SDL scancode to a virtual-key code, or 0 for keys the game never sees.
int PlatformVirtualKeyFromScancode(int scancode);
