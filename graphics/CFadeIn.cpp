#include "graphics/CFadeIn.h"

#include "framework/DrawPriority.h"
#include "graphics/ScreenQuad.h"

CFadeIn::CFadeIn() {
    SetPriority(PRIORITY_FADE);
    SetLife(63);
}

// Alpha 255 at age 0 (the first frame is fully black) down to 7 at age 62.
int CFadeIn::Render() {
    DrawScreenFill(D3DCOLOR_ARGB(255 - 4 * m_age, 0, 0, 0));
    return 1;
}
