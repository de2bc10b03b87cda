#include "PlatformWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "PlatformConfig.h"
#include "PlatformWindowList.h"
#include "win/PlatformIcon.h"

namespace {

struct WindowClass {
    std::string name;
    WNDPROC proc;
    HICON icon;
};

std::vector<WindowClass>& Classes() {
    static std::vector<WindowClass> classes;
    return classes;
}

// Ignores case in class names. The result points into the vector, so a later registration may
// invalidate it; CreateWindowExA is done with it before WM_CREATE runs foreign code.
const WindowClass* FindClass(const char* name) {
    for (const WindowClass& c : Classes())
        if (SDL_strcasecmp(c.name.c_str(), name) == 0) return &c;
    return nullptr;
}

}  // namespace

bool PlatformStartVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    // Docks and compositors tie a window to its desktop entry by its X11 class or Wayland app id,
    // read when video starts; one the player set stays.
    setenv("SDL_VIDEO_X11_WMCLASS", ZD_APP_ID, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", ZD_APP_ID, 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "Cannot start SDL video: %s\n", SDL_GetError());
        return false;
    }
    static const int quitAtExit = std::atexit(SDL_Quit);  // registered once
    (void)quitAtExit;
    PlatformEndWhenTheDisplayIsLost();
    SDL_StopTextInput();  // the game reads keys, never text: keep input methods out of the way
    return true;
}

namespace {

bool UseFullscreen() {
#ifdef __EMSCRIPTEN__
    // A page may go full screen only when the player asks (Alt+Enter or the page's button).
    return false;
#else
    const PlatformConfig& config = GetPlatformConfig();
    return !config.windowed && !config.headless;
#endif
}

// The GL attributes have to be set before SDL_CreateWindow, which chooses the window's pixel
// format from them. The window starts hidden and appears with ShowWindow.
SDL_Window* CreateSdlWindow(const char* title, int x, int y, int width, int height) {
    // The device makes an OpenGL 3.3 core context on this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    if (UseFullscreen()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(title ? title : "", x, y, width, height, flags);
    if (!window) std::fprintf(stderr, "Cannot create the SDL window: %s\n", SDL_GetError());
    return window;
}

// maxCount includes the terminator: "Settings" with a maxCount of 5 becomes "Sett" and a zero
// byte. With no buffer or no room, nothing is written.
void CopyText(const std::string& text, LPSTR out, int maxCount) {
    if (!out || maxCount <= 0) return;
    const size_t n = std::min(text.size(), static_cast<size_t>(maxCount - 1));
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

}  // namespace

// ---- Window records ----------------------------------------------------------

std::vector<HWND>& PlatformWindows() {
    static std::vector<HWND> windows;
    return windows;
}

// Only compares the pointer and never follows it, so it can be asked about null or about a handle
// whose record is already deleted.
bool PlatformIsWindow(HWND window) {
    const std::vector<HWND>& windows = PlatformWindows();
    return window && std::find(windows.begin(), windows.end(), window) != windows.end();
}

// Null for an id without a record, such as that of a window destroyed while its events were still
// waiting; the event translation then drops the event.
HWND PlatformWindowFromSdlId(uint32_t sdlWindowId) {
    for (HWND window : PlatformWindows())
        if (window->sdl && SDL_GetWindowID(window->sdl) == sdlWindowId) return window;
    return nullptr;
}

// The list owns the record until PlatformForgetWindow deletes it. The caller fills in the
// procedure, the SDL window and the rest.
HWND PlatformAddWindow() {
    HWND window = new HWND__;
    PlatformWindows().push_back(window);
    return window;
}

// Needs a live record and does not check for one. The queued messages go too, since a later record
// could be allocated at the same address and would receive them.
void PlatformForgetWindow(HWND window) {
    std::vector<HWND>& windows = PlatformWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
    PlatformDropMessages(window);
    if (window->sdl) SDL_DestroyWindow(window->sdl);
    delete window;
}

// A dialog procedure takes precedence over a window procedure. The answer is 0 for a dead handle
// or a window with neither.
LRESULT PlatformCallWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!PlatformIsWindow(window)) return 0;
    if (window->dialogProc) return window->dialogProc(window, message, wParam, lParam);
    return window->windowProc ? window->windowProc(window, message, wParam, lParam) : 0;
}

// Acts only on a change, so the focus event that follows ShowWindow does not send a second
// WM_ACTIVATE. The flag is stored before the call, so that the procedure already sees the new
// state. The low word of wParam tells active from inactive, the high word whether the window is
// minimised.
void PlatformActivate(HWND window, bool active, bool minimised) {
    if (!PlatformIsWindow(window) || window->active == active) return;
    window->active = active;
    const WPARAM wParam = (active ? WA_ACTIVE : WA_INACTIVE) | (minimised ? 0x10000u : 0u);
    PlatformCallWindow(window, WM_ACTIVATE, wParam, 0);
}

// Reached from DefWindowProcA on Alt+Enter. Desktop fullscreen keeps the display mode, and passing
// 0 to SDL returns to a window.
void PlatformToggleFullscreen(HWND window) {
    if (!PlatformIsWindow(window) || !window->sdl || GetPlatformConfig().headless) return;
    const bool fullscreen = (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window->sdl, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

SDL_Window* PlatformSdlWindow(HWND window) { return PlatformIsWindow(window) ? window->sdl : nullptr; }

// ---- Classes and creation ----------------------------------------------------------

HINSTANCE GetModuleHandleA(LPCSTR) {
    // The address of a static byte serves as a unique handle that is never null, the same for
    // whatever module name is asked.
    static char module;
    return reinterpret_cast<HINSTANCE>(&module);
}

// Returns 0 for a missing name or procedure and for a name already taken. Otherwise the atom is
// the class's place in the list, counted from 1, so it cannot be mistaken for failure.
// CreateWindowExA accepts names only, not atoms.
ATOM RegisterClassExA(const WNDCLASSEXA* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || IS_INTRESOURCE(windowClass->lpszClassName) ||
        !windowClass->lpfnWndProc || FindClass(windowClass->lpszClassName))
        return 0;
    // SDL shows one picture and scales it for the title bar and task bar:
    // the large icon, else the small one.
    const HICON icon = windowClass->hIcon ? windowClass->hIcon : windowClass->hIconSm;
    Classes().push_back({windowClass->lpszClassName, windowClass->lpfnWndProc, icon});
    return static_cast<ATOM>(Classes().size());
}

// SDL shows the arrow over its windows; the handle only stands for it.
HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
    static char arrow;
    return name == IDC_ARROW ? &arrow : nullptr;
}

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR windowName, DWORD, int x, int y, int width, int height,
                     HWND parent, HMENU, HINSTANCE, LPVOID) {
    if (!className || IS_INTRESOURCE(className)) return nullptr;
    const WindowClass* windowClass = FindClass(className);
    if (!windowClass || !PlatformStartVideo()) return nullptr;
    SDL_Window* sdl = CreateSdlWindow(windowName, x, y, width, height);
    if (!sdl) return nullptr;
    if (SDL_Surface* icon = PlatformIconSurface(windowClass->icon)) SDL_SetWindowIcon(sdl, icon);

    // The record is complete before WM_CREATE is sent, because the procedure may already use the
    // handle in other window calls.
    HWND window = PlatformAddWindow();
    window->className = windowClass->name;
    window->title = windowName ? windowName : "";
    window->windowProc = windowClass->proc;
    window->owner = parent;
    window->sdl = sdl;
    // The procedure refuses the window by returning -1; DestroyWindow then also sends it
    // WM_DESTROY.
    if (PlatformCallWindow(window, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    // A quit that came while a dialog was open is passed on to this next window. It is posted, not
    // sent, so the caller gets its handle before the close is handled.
    if (PlatformTakePendingQuit()) PostMessageA(window, WM_CLOSE, 0, 0);
    return window;
}

BOOL DestroyWindow(HWND window) {
    if (!PlatformIsWindow(window)) return FALSE;
    // The record is still listed here, so the procedure can use the handle. It may also have
    // removed the record itself, hence the second check before deleting.
    PlatformCallWindow(window, WM_DESTROY, 0, 0);
    if (PlatformIsWindow(window)) PlatformForgetWindow(window);
    return TRUE;
}

BOOL ShowWindow(HWND window, int showCommand) {
    if (!PlatformIsWindow(window)) return FALSE;
    // Read before the state changes, as the result is the earlier visibility. In each case
    // PlatformActivate comes last, since the procedure it calls may destroy the window.
    const BOOL wasVisible = window->visible;
    switch (showCommand) {
        case SW_HIDE:
            if (window->sdl) SDL_HideWindow(window->sdl);
            window->visible = false;
            PlatformActivate(window, false, false);
            return wasVisible;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            if (window->sdl) SDL_MinimizeWindow(window->sdl);
            // A minimised window still counts as visible; only SW_HIDE clears the flag.
            window->visible = true;
            PlatformActivate(window, false, true);
            return wasVisible;
        default:
            if (window->sdl) {
                SDL_ShowWindow(window->sdl);
                if (showCommand == SW_SHOWMAXIMIZED) SDL_MaximizeWindow(window->sdl);
                if (showCommand == SW_RESTORE) SDL_RestoreWindow(window->sdl);
                SDL_RaiseWindow(window->sdl);
            }
            window->visible = true;
            // Showing a window activates it (the focus event may never come
            // from an offscreen display).
            PlatformActivate(window, true, false);
            return wasVisible;
    }
}

BOOL UpdateWindow(HWND window) {
    if (!PlatformIsWindow(window)) return FALSE;
    // Calls the procedure directly, so the painting is finished on return and does not wait in the
    // queue.
    if (window->visible) PlatformCallWindow(window, WM_PAINT, 0, 0);
    return TRUE;
}

BOOL IsWindowVisible(HWND window) { return PlatformIsWindow(window) && window->visible; }

// SDL's window size excludes the frame, so it serves as the client area. A record without an SDL
// window gives an empty rectangle.
BOOL GetClientRect(HWND window, RECT* rect) {
    if (!PlatformIsWindow(window) || !rect) return FALSE;
    int width = 0, height = 0;
    if (window->sdl) SDL_GetWindowSize(window->sdl, &width, &height);
    *rect = RECT{0, 0, width, height};
    return TRUE;
}

int GetWindowTextA(HWND window, LPSTR text, int maxCount) {
    if (!PlatformIsWindow(window)) {
        CopyText("", text, maxCount);
        return 0;
    }
    CopyText(window->title, text, maxCount);
    // The number of characters copied, without the terminator: a title of 8 characters and a
    // maxCount of 5 give 4.
    return maxCount > 0 ? static_cast<int>(std::min(window->title.size(), static_cast<size_t>(maxCount - 1)))
                        : 0;
}

int GetClassNameA(HWND window, LPSTR className, int maxCount) {
    if (!PlatformIsWindow(window) || maxCount <= 0) return 0;
    CopyText(window->className, className, maxCount);
    return static_cast<int>(std::min(window->className.size(), static_cast<size_t>(maxCount - 1)));
}

HWND GetWindow(HWND window, UINT command) {
    if (!PlatformIsWindow(window) || command != GW_OWNER) return nullptr;
    return window->owner;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM param) {
    if (!callback) return FALSE;
    // A copy: the callback may create or destroy windows.
    const std::vector<HWND> windows = PlatformWindows();
    // Windows destroyed by an earlier callback are skipped, and ones created meanwhile are not
    // visited. A callback returning FALSE ends the walk, and EnumWindows then returns FALSE too.
    for (HWND window : windows)
        if (PlatformIsWindow(window) && !callback(window, param)) return FALSE;
    return TRUE;
}

// The caller must set length beforehand, or the call fails.
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement) {
    if (!PlatformIsWindow(window) || !placement || placement->length != sizeof(WINDOWPLACEMENT)) return FALSE;
    int x = 0, y = 0, width = 0, height = 0;
    UINT showCmd = window->visible ? SW_SHOWNORMAL : SW_HIDE;
    if (window->sdl) {
        SDL_GetWindowPosition(window->sdl, &x, &y);
        SDL_GetWindowSize(window->sdl, &width, &height);
        const Uint32 flags = SDL_GetWindowFlags(window->sdl);
        if (flags & SDL_WINDOW_MINIMIZED) showCmd = SW_SHOWMINIMIZED;
        if (flags & SDL_WINDOW_MAXIMIZED) showCmd = SW_SHOWMAXIMIZED;
    }
    placement->flags = 0;
    placement->showCmd = showCmd;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    // The right and bottom edges are positions, not sizes: a 640 by 480 window at 100, 50 gives
    // 100, 50, 740, 530.
    placement->rcNormalPosition = RECT{x, y, x + width, y + height};
    return TRUE;
}

BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement) {
    if (!PlatformIsWindow(window) || !placement || placement->length != sizeof(WINDOWPLACEMENT)) return FALSE;
    if (!window->sdl) return TRUE;
    const RECT& r = placement->rcNormalPosition;
    // Restored first so that the position and size are applied to the normal window; minimising or
    // maximising comes after them. Visibility is not touched, even for SW_HIDE.
    SDL_RestoreWindow(window->sdl);
    SDL_SetWindowPosition(window->sdl, r.left, r.top);
    SDL_SetWindowSize(window->sdl, r.right - r.left, r.bottom - r.top);
    if (placement->showCmd == SW_SHOWMINIMIZED) SDL_MinimizeWindow(window->sdl);
    if (placement->showCmd == SW_SHOWMAXIMIZED) SDL_MaximizeWindow(window->sdl);
    return TRUE;
}
