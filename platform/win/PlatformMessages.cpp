// The message queue: posted messages plus the SDL events turned into window
// messages, the default window procedure and painting.
#include <SDL.h>

#include <deque>

#include "PlatformWindowList.h"

namespace {

std::deque<MSG>& Queue() {
    static std::deque<MSG> queue;
    return queue;
}

bool s_quitPending = false;    // a quit came while only a dialog was there to close
bool s_quitRequested = false;  // the session or the user asked the program to end
bool s_quitPosted = false;
int s_quitCode = 0;

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = timeGetTime();
    Queue().push_back(msg);
}

void TranslateKey(const SDL_KeyboardEvent& key) {
    HWND window = PlatformWindowFromSdlId(key.windowID);
    const int vk = PlatformVirtualKeyFromScancode(key.keysym.scancode);
    if (!window || vk == 0) return;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0 || vk == VK_MENU;
    const bool down = key.type == SDL_KEYDOWN;
    LPARAM lParam = 1 | (static_cast<LPARAM>(key.keysym.scancode & 0xFF) << 16);
    if (alt) lParam |= KF_ALTDOWN_BIT;
    if (!down || key.repeat) lParam |= KF_REPEAT_BIT;
    if (!down) lParam |= static_cast<LPARAM>(1u << 31);
    const UINT message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
    Post(window, message, static_cast<WPARAM>(vk), lParam);
}

void TranslateMouseButton(const SDL_MouseButtonEvent& button) {
    HWND window = PlatformWindowFromSdlId(button.windowID);
    if (!window || button.button != SDL_BUTTON_LEFT) return;
    const UINT message = button.type == SDL_MOUSEBUTTONDOWN ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    Post(window, message, 0, MAKELPARAM(button.x, button.y));
}

void TranslateWindowEvent(const SDL_WindowEvent& event) {
    HWND window = PlatformWindowFromSdlId(event.windowID);
    if (!window) return;
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            // A message box has no frame of its own: only the window manager (Alt+F4) closes it,
            // and that is a wish to leave the program.
            if (window->messageBox)
                PlatformRequestQuit();
            else
                Post(window, WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            PlatformActivate(window, true, false);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            PlatformActivate(window, false, false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            PlatformActivate(window, false, true);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            Post(window, WM_PAINT, 0, 0);
            break;
        default:
            break;
    }
}

void PumpSdlEvents() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:  // the session ends or the user interrupts
                PlatformRequestQuit();
                break;
            case SDL_WINDOWEVENT:
                TranslateWindowEvent(event.window);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                TranslateKey(event.key);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                TranslateMouseButton(event.button);
                break;
            default:
                break;
        }
    }
}

bool Matches(const MSG& msg, HWND window, UINT filterMin, UINT filterMax) {
    if (window && msg.hwnd != window) return false;
    if (filterMin == 0 && filterMax == 0) return true;
    return msg.message >= filterMin && msg.message <= filterMax;
}

}  // namespace

// Every window is closed; a message box showing gives way at once (it is not
// sent the close, which would only dismiss it).
void PlatformRequestQuit() {
    s_quitRequested = true;
    for (HWND window : PlatformWindows()) {
        if (!window->sdl || window->messageBox) continue;
        Post(window, WM_CLOSE, 0, 0);
        // Closing a dialog alone would go on to the window after it.
        if (window->dialogProc) s_quitPending = true;
    }
}

// A close waiting for another window, or the Alt+F4 that makes one, is the
// program ending: from then on nothing may wait for an answer.
bool PlatformQuitUnderWay(HWND except) {
    for (const MSG& msg : Queue()) {
        if (msg.hwnd == except) continue;
        if (msg.message == WM_CLOSE || (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4))
            s_quitRequested = true;
    }
    return s_quitRequested || s_quitPosted;
}

bool PlatformTakePendingQuit() {
    const bool pending = s_quitPending;
    s_quitPending = false;
    return pending;
}

void PlatformDropMessages(HWND window) {
    std::deque<MSG>& queue = Queue();
    for (auto it = queue.begin(); it != queue.end();) it = it->hwnd == window ? queue.erase(it) : it + 1;
}

BOOL PeekMessageA(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!message) return FALSE;
    PumpSdlEvents();
    std::deque<MSG>& queue = Queue();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (!Matches(*it, window, filterMin, filterMax)) continue;
        *message = *it;
        if (removeFlags & PM_REMOVE) queue.erase(it);
        return TRUE;
    }
    if (s_quitPosted && !window) {
        *message = MSG{};
        message->message = WM_QUIT;
        message->wParam = static_cast<WPARAM>(s_quitCode);
        if (removeFlags & PM_REMOVE) s_quitPosted = false;
        return TRUE;
    }
    return FALSE;
}

// Nothing reads character messages, so keys are never translated.
BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageA(const MSG* message) {
    if (!message) return 0;
    return PlatformCallWindow(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!PlatformIsWindow(window)) return FALSE;
    Post(window, message, wParam, lParam);
    return TRUE;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return PlatformCallWindow(window, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
    s_quitPosted = true;
    s_quitCode = exitCode;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_SYSKEYDOWN:
            if (wParam == VK_F4) PostMessageA(window, WM_CLOSE, 0, 0);
            if (wParam == VK_RETURN && !(lParam & KF_REPEAT_BIT)) PlatformToggleFullscreen(window);
            return 0;
        default:
            return 0;
    }
}

// Nothing is drawn through a device context: the device presents on its own.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    if (!PlatformIsWindow(window) || !paint) return nullptr;
    *paint = PAINTSTRUCT{};
    paint->hdc = window;
    GetClientRect(window, &paint->rcPaint);
    return paint->hdc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT*) { return PlatformIsWindow(window); }
