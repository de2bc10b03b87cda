/*
 * Remembers where visible, titled top-level windows stand and puts them back later.
 * SaveWindowPlacements fills a fixed table through RecordWindow; RestoreWindowPlacements walks the
 * windows again and looks each one up by its handle, so a window closed since then is not met.
 */
#include "app/WindowPlacements.h"

#include <cstring>

#include "win/windows.h"

namespace {

const int TEXT_BUFFER = 500;

struct WindowPlacementRecord {
    HWND window;
    WINDOWPLACEMENT placement;
};

WindowPlacementRecord s_records[MAX_WINDOW_PLACEMENTS];
int s_recordCount = 0;

BOOL RecordWindow(HWND window, LPARAM) {
    char title[TEXT_BUFFER];
    char className[TEXT_BUFFER];
    GetWindowTextA(window, title, TEXT_BUFFER);
    GetClassNameA(window, className, TEXT_BUFFER);
    // Leaves out hidden, owned and untitled windows, and the desktop's own window, whose class is
    // Progman.
    if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER) || title[0] == '\0' ||
        std::strcmp(className, "Progman") == 0)
        return TRUE;
    // Once the table is full, further windows are passed over; returning TRUE lets EnumWindows
    // finish and report success.
    if (s_recordCount >= MAX_WINDOW_PLACEMENTS) return TRUE;
    WindowPlacementRecord& record = s_records[s_recordCount];
    // Windows requires the length to be set before the call.
    record.placement.length = sizeof(WINDOWPLACEMENT);
    GetWindowPlacement(window, &record.placement);
    record.window = window;
    ++s_recordCount;
    return TRUE;
}

BOOL RestoreWindow(HWND window, LPARAM) {
    for (int i = 0; i < s_recordCount; ++i) {
        if (s_records[i].window != window) continue;
        SetWindowPlacement(window, &s_records[i].placement);
        break;
    }
    return TRUE;
}

}  // namespace

int SaveWindowPlacements() {
    // A new save replaces the earlier one instead of adding to it.
    s_recordCount = 0;
    return EnumWindows(RecordWindow, 0);
}

int RestoreWindowPlacements() { return EnumWindows(RestoreWindow, 0); }
