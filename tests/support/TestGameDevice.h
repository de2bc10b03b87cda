// The game's device on one headless window, started the first time a test asks for it and kept
// for the rest of the test binary, as the game keeps its own.
#pragma once

#include "TestWindow.h"
#include "graphics/CDirectX8.h"
#include "win/windows.h"

// The window g_DirectX8 draws on; null when no window could be opened. A device that cannot
// start throws its failure as the game's Init does, and the next call tries again.
inline HWND StartTestGameDevice() {
    static HWND s_window = nullptr;
    if (s_window) return s_window;
    HWND window = OpenTestWindow("GameDeviceTests", "Game device tests", DefWindowProcA);
    if (!window) return nullptr;
    g_DirectX8.Init(window);
    s_window = window;
    return s_window;
}
