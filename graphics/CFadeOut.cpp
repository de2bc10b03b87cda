#include "graphics/CFadeOut.h"

#include "framework/DrawPriority.h"
#include "graphics/ScreenQuad.h"

CFadeOut::CFadeOut() {
    SetPriority(PRIORITY_FADE);
    SetLife(127);
}

// Alpha 0 at age 0 up to 252 at age 126.
int CFadeOut::Render() {
    DrawScreenFill(D3DCOLOR_ARGB(2 * m_age, 0, 0, 0));
    return 1;
}
