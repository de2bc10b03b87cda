// Message boxes and the mouse cursor.
//
// A message box is drawn by the dialog code: a text and an OK button. It
// never holds up the program's end: a quit from the session (SIGTERM), a
// close of another window, Alt+F4 or the window manager closing the box
// ends it at once, and once the program is ending boxes only write to
// stderr.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "PlatformConfig.h"
#include "PlatformDialogFont.h"
#include "PlatformDialogWindow.h"
#include "PlatformWindowList.h"
#include "win/PlatformDialog.h"

namespace {

int s_cursorCount = 0;

const char* const BOX_FONT = "sans-serif";
const int BOX_POINTS = 9;
const int MAX_LINE_PIXELS = 560;
// Dialog units: the margin, a line of text, the OK button.
const int MARGIN = 7, LINE = 8, BUTTON_WIDTH = 50, BUTTON_HEIGHT = 14;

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

// The longest start of `line` that fits the box, ending on a whole character.
size_t FittingLength(const std::string& line, const PlatformDialogFont& font) {
    size_t fits = 1, tooLong = line.size();  // the first byte is always taken
    while (tooLong - fits > 1) {
        const size_t middle = (fits + tooLong) / 2;
        (font.TextWidth(line.substr(0, middle)) <= MAX_LINE_PIXELS ? fits : tooLong) = middle;
    }
    while (fits > 1 && (static_cast<unsigned char>(line[fits]) & 0xC0) == 0x80) --fits;
    return fits;
}

// The text in lines: its own line breaks, and long lines broken at a space
// (or anywhere, in a long word) to fit the box.
std::vector<std::string> BreakLines(const std::string& text, const PlatformDialogFont& font) {
    std::vector<std::string> lines;
    size_t start = 0;
    do {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string rest = text.substr(start, end - start);
        while (rest.size() > 1 && font.TextWidth(rest) > MAX_LINE_PIXELS) {
            size_t cut = FittingLength(rest, font);
            const size_t space = rest.rfind(' ', cut - 1);
            if (space != std::string::npos && space > 0) cut = space + 1;
            lines.push_back(rest.substr(0, cut));
            rest.erase(0, cut);
        }
        lines.push_back(rest);
        start = end + 1;
    } while (start < text.size());
    return lines;
}

INT_PTR BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
    const bool answered = message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL);
    if (answered || message == WM_CLOSE) {
        EndDialog(box, IDOK);
        return TRUE;
    }
    return FALSE;
}

bool GiveWay(HWND box) { return PlatformQuitUnderWay(box); }

// Shows the box drawn by the dialog code; false when it cannot be drawn.
bool ShowDrawnBox(const char* text, const char* caption) {
    if (!PlatformStartVideo()) return false;
    PlatformDialogFont font;
    if (!font.Open(BOX_FONT, BOX_POINTS, {caption, text, "OK"})) return false;
    const std::vector<std::string> lines = BreakLines(text, font);
    int textWidth = font.TextWidth(caption) + 40;  // the caption and its close box
    for (const std::string& line : lines) textWidth = std::max(textWidth, font.TextWidth(line));
    const int textUnits = (textWidth * 4 + font.BaseX() - 1) / font.BaseX();
    const int width = std::max(textUnits, BUTTON_WIDTH) + 2 * MARGIN;
    const int lineCount = static_cast<int>(lines.size());
    const int height = MARGIN + LINE * lineCount + MARGIN + BUTTON_HEIGHT + MARGIN;
    std::vector<PlatformDialogControl> controls;
    for (int i = 0; i < lineCount; ++i)
        controls.push_back(
            {-1, PLATFORM_STATIC, lines[i].c_str(), MARGIN, MARGIN + LINE * i, textUnits, LINE, nullptr});
    controls.push_back({IDOK, PLATFORM_DEFPUSHBUTTON, "OK", (width - BUTTON_WIDTH) / 2,
                        height - MARGIN - BUTTON_HEIGHT, BUTTON_WIDTH, BUTTON_HEIGHT, nullptr});
    const PlatformDialogTemplate boxTemplate = {
        caption, width, height, BOX_FONT, BOX_POINTS, controls.data(), static_cast<int>(controls.size()),
        nullptr};

    HWND box = PlatformAddWindow();
    box->className = "#32770";
    box->title = caption;
    box->dialogProc = BoxProc;
    box->dialogTemplate = &boxTemplate;
    box->visible = true;
    box->messageBox = true;
    bool drawn = false;
    {
        PlatformDialogWindow shown(box);
        drawn = shown.Create();
        if (drawn) {
            box->shownDialog = &shown;
            PlatformRunShownDialog(box, shown, GiveWay);
            box->shownDialog = nullptr;
        }
    }
    PlatformForgetWindow(box);
    return drawn;
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    text = text ? text : "";
    caption = caption ? caption : "Error";
    const PlatformConfig& config = GetPlatformConfig();
    if (!config.headless && !config.boxesOnStderr && !PlatformQuitUnderWay(nullptr)) {
        if (ShowDrawnBox(text, caption)) return IDOK;
        // No font for a box of our own: SDL's, which waits for its answer.
        const Uint32 flags = (type & MB_ICONERROR) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
        SDL_Window* parent = PlatformIsWindow(owner) ? owner->sdl : nullptr;
        if (SDL_ShowSimpleMessageBox(flags, caption, text, parent) == 0) return IDOK;
    }
    // Headless, nobody to answer, no display to show a box on, or the program is ending.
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
