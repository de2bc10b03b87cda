/*
 * Checks that SaveWindowPlacements records the positions of visible, titled windows and that
 * RestoreWindowPlacements puts them back. The fixture creates windows of one shared class; each
 * test saves, moves windows, restores, and reads back the left edge of the normal rectangle. An
 * edge back at its first value means the window was recorded, one still at the moved value means
 * it was passed over. Make keeps its windows in m_windows so that TearDown can destroy them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlatformConfig.h"
#include "app/WindowPlacements.h"
#include "win/windows.h"

namespace {

LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

class WindowPlacementsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GetPlatformConfig().headless = true;
        GetPlatformConfig().windowed = true;
        // The static runs the registration once per process; a second RegisterClassExA with the
        // same class name would fail and return 0, stopping later tests at the assertion below.
        static const ATOM atom = [] {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof(wc);
            wc.lpfnWndProc = PlainProc;
            wc.lpszClassName = "PlacementsTestClass";
            return RegisterClassExA(&wc);
        }();
        ASSERT_NE(atom, 0);
    }
    void TearDown() override {
        for (HWND window : m_windows) DestroyWindow(window);
        GetPlatformConfig().headless = false;
        GetPlatformConfig().windowed = false;
    }
    HWND Make(const char* title, bool visible, int x) {
        HWND window = CreateWindowExA(0, "PlacementsTestClass", title, WS_OVERLAPPEDWINDOW, x, 10, 200, 100,
                                      nullptr, nullptr, nullptr, nullptr);
        if (visible) ShowWindow(window, SW_SHOWNORMAL);
        m_windows.push_back(window);
        return window;
    }
    // Reads the current placement first so that its show state goes back unchanged and just the
    // normal rectangle differs.
    static void MoveTo(HWND window, int x) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(window, &placement);
        placement.rcNormalPosition = RECT{x, 10, x + 200, 110};
        SetWindowPlacement(window, &placement);
    }
    static int X(HWND window) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        GetWindowPlacement(window, &placement);
        return placement.rcNormalPosition.left;
    }
    std::vector<HWND> m_windows;
};

TEST_F(WindowPlacementsTest, VisibleTitledWindowsAreRecordedAndPutBack) {
    HWND recorded = Make("Editor", true, 100);
    HWND hidden = Make("Hidden", false, 100);
    HWND untitled = Make("", true, 100);
    EXPECT_TRUE(SaveWindowPlacements());
    HWND later = Make("Later", true, 100);
    for (HWND window : {recorded, hidden, untitled, later}) MoveTo(window, 300);

    EXPECT_TRUE(RestoreWindowPlacements());
    EXPECT_EQ(X(recorded), 100);
    EXPECT_EQ(X(hidden), 300);
    EXPECT_EQ(X(untitled), 300);
    EXPECT_EQ(X(later), 300);  // made after start-up: left alone
}

TEST_F(WindowPlacementsTest, AWindowGoneByExitIsSkipped) {
    HWND gone = Make("Gone", true, 100);
    HWND kept = Make("Kept", true, 120);
    SaveWindowPlacements();
    DestroyWindow(gone);
    // The first entry is the handle of gone; left in the list, it would be destroyed again in
    // TearDown.
    m_windows.erase(m_windows.begin());
    MoveTo(kept, 400);
    EXPECT_TRUE(RestoreWindowPlacements());
    EXPECT_EQ(X(kept), 120);
}

TEST_F(WindowPlacementsTest, OnlyTheFirstHundredAreRecorded) {
    // One window more than the limit: index MAX_WINDOW_PLACEMENTS - 1 is the last recorded, index
    // MAX_WINDOW_PLACEMENTS the first left out.
    for (int i = 0; i < MAX_WINDOW_PLACEMENTS + 1; ++i) Make("Window", true, 100);
    SaveWindowPlacements();
    for (HWND window : m_windows) MoveTo(window, 300);
    RestoreWindowPlacements();
    EXPECT_EQ(X(m_windows[MAX_WINDOW_PLACEMENTS - 1]), 100);
    EXPECT_EQ(X(m_windows[MAX_WINDOW_PLACEMENTS]), 300);
}

}  // namespace
