// Message boxes and the mouse cursor.
#include <SDL.h>

#include <cstdio>

#include "PlatformConfig.h"
#include "PlatformWindowList.h"

namespace {

int s_cursorCount = 0;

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

int ShowCursor(BOOL show) {
    s_cursorCount += show ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(s_cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return s_cursorCount;
}

BOOL SetCursorPos(int x, int y) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || GetPlatformConfig().headless) return FALSE;
    return SDL_WarpMouseGlobal(x, y) == 0;
}
