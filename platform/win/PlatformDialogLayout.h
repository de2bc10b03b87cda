// Where a dialog template's parts fall on screen, in pixels: dialog units
// scaled by the font's base units (x by base width / 4, y by base height
// / 8), inside a modal frame with a caption bar and its close box.
#pragma once

#include <vector>

#include "win/windows.h"

struct PlatformDialogTemplate;

class PlatformDialogLayout {
  public:
    static constexpr int FRAME = 3;  // the modal frame's width

    PlatformDialogLayout(const PlatformDialogTemplate& dialogTemplate, int baseX, int baseY);

    // Dialog units to pixels, rounded to the nearest.
    int ScaleX(int units) const;
    int ScaleY(int units) const;
    // The index of the control under a window point, or -1.
    int ControlAt(int x, int y) const;
    static bool Contains(const RECT& rect, int x, int y);

    int m_width;  // the whole window
    int m_height;
    RECT m_caption;
    RECT m_closeBox;
    RECT m_client;
    std::vector<RECT> m_controls;  // window coordinates, in template order

  private:
    int m_baseX;
    int m_baseY;
};
