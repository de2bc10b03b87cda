// What the other platform services need of a game window: the SDL window
// behind a window handle (the device draws into it with OpenGL).
#pragma once

#include "win/wintypes.h"

struct SDL_Window;

// The SDL window of a window made by CreateWindowExA, or null for an
// unknown or destroyed handle. Game windows are created with OpenGL enabled.
SDL_Window* PlatformSdlWindow(HWND window);
