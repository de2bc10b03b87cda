#include "scenes/CStageCaption.h"

#include "framework/DrawPriority.h"
#include "graphics/CFont.h"

CStageCaption::CStageCaption(int stageNumber) : m_digit(static_cast<char>('0' + stageNumber)) {
    SetPriority(PRIORITY_DISPLAY);
    SetLife(150);
}

int CStageCaption::Render() {
    const char text[6] = {'S', 'T', 'A', 'G', 'E', m_digit};
    for (int k = 0; k < 6; ++k) g_Font.Draw(250.0f + 25.0f * k, 210.0f, text[k], 0);
    return 1;
}
