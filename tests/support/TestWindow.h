// A game window from the window layer for the tests that need one: headless
// on SDL's offscreen driver, 640 x 480 like the game's.
#pragma once

#include <SDL.h>

#include <set>
#include <string>

#include "PlatformConfig.h"
#include "win/PlatformWindow.h"
#include "win/windows.h"

// Makes the window layer headless and opens a window of the class `className`,
// whose messages go to `procedure`; the class is registered the first time it
// is asked for. Null when the class cannot be registered or the window made.
inline HWND OpenTestWindow(const char* className, const char* title, WNDPROC procedure) {
    static std::set<std::string> s_registered;
    if (!s_registered.count(className)) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = procedure;
        wc.lpszClassName = className;
        if (!RegisterClassExA(&wc)) return nullptr;
        s_registered.insert(className);
    }
    GetPlatformConfig().headless = true;
    return CreateWindowExA(0, className, title, WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// Queues an SDL window event (focus, minimise, restore, close) for the window.
inline void PushTestWindowEvent(HWND window, Uint8 windowEvent) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(PlatformSdlWindow(window));
    event.window.event = windowEvent;
    SDL_PushEvent(&event);
}
