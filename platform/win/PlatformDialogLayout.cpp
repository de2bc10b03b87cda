#include "PlatformDialogLayout.h"

#include "win/PlatformDialog.h"

namespace {

int Scale(int units, int base, int divisor) {
    // Half a divisor is added away from zero because integer division truncates: 7 units at base 6
    // over 4 give (42 + 2) / 4 = 11, and -7 give -11.
    const int scaled = units * base;
    return (scaled >= 0 ? scaled + divisor / 2 : scaled - divisor / 2) / divisor;
}

}  // namespace

PlatformDialogLayout::PlatformDialogLayout(const PlatformDialogTemplate& t, int baseX, int baseY)
    : m_baseX(baseX), m_baseY(baseY) {
    const int captionHeight = baseY + 7;
    const int clientWidth = ScaleX(t.width);
    const int clientHeight = ScaleY(t.height);
    m_width = clientWidth + 2 * FRAME;
    m_height = clientHeight + captionHeight + 2 * FRAME;
    m_caption = RECT{FRAME, FRAME, FRAME + clientWidth, FRAME + captionHeight - 1};
    // With baseY 13 the caption is 19 pixels high and the box 15, which leaves 2 pixels above and
    // below it.
    const int boxHeight = captionHeight - 5;
    const int boxWidth = boxHeight + 2;
    m_closeBox = RECT{m_caption.right - 2 - boxWidth, m_caption.top + 2, m_caption.right - 2,
                      m_caption.top + 2 + boxHeight};
    m_client = RECT{FRAME, FRAME + captionHeight, FRAME + clientWidth, FRAME + captionHeight + clientHeight};
    for (int i = 0; i < t.controlCount; ++i) {
        const PlatformDialogControl& c = t.controls[i];
        const int left = m_client.left + ScaleX(c.x);
        const int top = m_client.top + ScaleY(c.y);
        m_controls.push_back(RECT{left, top, left + ScaleX(c.width), top + ScaleY(c.height)});
    }
}

int PlatformDialogLayout::ScaleX(int units) const { return Scale(units, m_baseX, 4); }

int PlatformDialogLayout::ScaleY(int units) const { return Scale(units, m_baseY, 8); }

bool PlatformDialogLayout::Contains(const RECT& rect, int x, int y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

int PlatformDialogLayout::ControlAt(int x, int y) const {
    // Where rectangles overlap, the control earliest in the template wins.
    for (size_t i = 0; i < m_controls.size(); ++i)
        if (Contains(m_controls[i], x, y)) return static_cast<int>(i);
    return -1;
}
