#include "gameplay/CStockDisplay.h"

#include "framework/DrawPriority.h"
#include "graphics/ScreenDraw.h"

CStockDisplay::CStockDisplay(int count) : m_count(count) {
    SetPriority(PRIORITY_STOCK_ICONS);
    SetLife(2);
}

int CStockDisplay::Render() {
    for (int j = 0; j < m_count; j++) {
        float left = 10.0f + 32 * j;
        float right = 40.0f + 32 * j;
        ScreenVertex quad[4] = {
            {left, 430, 0, 1, 0xFFFFFFFF, 0.25f, 0.125f},
            {right, 430, 0, 1, 0xFFFFFFFF, 0.375f, 0.125f},
            {right, 460, 0, 1, 0xFFFFFFFF, 0.375f, 0.25f},
            {left, 460, 0, 1, 0xFFFFFFFF, 0.25f, 0.25f},
        };
        DrawCommonQuad(quad);
    }
    return 1;
}
