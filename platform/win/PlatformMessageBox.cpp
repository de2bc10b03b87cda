// Message boxes and the mouse cursor.
#include <SDL.h>

#include <cstdio>

#include "PlatformConfig.h"
#include "PlatformWindowList.h"

namespace {

int s_cursorCount = 0;

bool AnyWindowActive() {
    for (HWND window : PlatformWindows())
        if (window->active) return true;
    return false;
}

bool AnyWindowFullScreen() {
    for (HWND window : PlatformWindows())
        if (window->sdl && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN)) return true;
    return false;
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    text = text ? text : "";
    caption = caption ? caption : "Error";
    if (!GetPlatformConfig().headless) {
        const Uint32 flags = (type & MB_ICONERROR) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
        SDL_Window* parent = PlatformIsWindow(owner) ? owner->sdl : nullptr;
        if (SDL_ShowSimpleMessageBox(flags, caption, text, parent) == 0) return IDOK;
    }
    // Headless, or no display to show a box on.
    std::fprintf(stderr, "%s: %s\n", caption, text);
    return IDOK;
}

// SDL hides the cursor over its own windows only; it stays hidden only
// while one of them is active, so an inactive game never hides it.
int ShowCursor(BOOL show) {
    s_cursorCount += show ? 1 : -1;
    const bool hidden = s_cursorCount < 0 && AnyWindowActive();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
    return s_cursorCount;
}

// The pointer moves only while a game window fills the screen, where it is
// hidden anyway: beside a window on the desktop it stays where the player
// left it (a corner of the screen may open the desktop's overview).
BOOL SetCursorPos(int x, int y) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || GetPlatformConfig().headless) return FALSE;
    if (!AnyWindowFullScreen()) return TRUE;
    return SDL_WarpMouseGlobal(x, y) == 0;
}
