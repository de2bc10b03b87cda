#include "scenes/CGameOverCaption.h"

#include "framework/DrawPriority.h"
#include "graphics/CFont.h"

CGameOverCaption::CGameOverCaption() {
    SetPriority(PRIORITY_DISPLAY);
    SetLife(1325);
}

// The two words stand one glyph apart.
int CGameOverCaption::Render() {
    const char game[4] = {'G', 'A', 'M', 'E'};
    const char over[4] = {'O', 'V', 'E', 'R'};
    for (int k = 0; k < 4; ++k) {
        // The last letter of GAME lands at x 275 and the first of OVER at 325.
        g_Font.Draw(200.0f + 25.0f * k, 210.0f, game[k], 0);
        g_Font.Draw(325.0f + 25.0f * k, 210.0f, over[k], 0);
    }
    return 1;
}
