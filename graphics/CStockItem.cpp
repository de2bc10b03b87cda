#include "graphics/CStockItem.h"

#include <algorithm>
#include <cmath>

#include "framework/DrawPriority.h"
#include "framework/GameRandom.h"
#include "graphics/ScreenDraw.h"

std::vector<CStockItem*> g_ItemList;

CStockItem::CStockItem(float x, float y, float z) : m_x(x), m_y(y), m_z(z) {
    m_vx = CentredRandom() * 0.06666667f;
    m_vy = 0.04f;
    SetPriority(PRIORITY_ITEM);
}

CStockItem::~CStockItem() {
    g_ItemList.erase(std::remove(g_ItemList.begin(), g_ItemList.end(), this), g_ItemList.end());
}

int CStockItem::Move() {
    m_x += m_vx;
    m_y += m_vy;
    // The pull grows with age: at age 40 this step takes 0.002 off the upward speed.
    m_vy -= static_cast<float>(m_age) * 0.00005f;
    return 1;
}

// An icon about 51 pixels across at the item's place on the screen, turning clockwise once
// every 40 frames.
int CStockItem::Render() {
    const D3DXVECTOR3 screen = ProjectToScreen(m_x, m_y, m_z);

    const float a = static_cast<float>(m_age) * 0.157075f;
    const float us[4] = {0.25f, 0.375f, 0.375f, 0.25f};
    const float vs[4] = {0.125f, 0.125f, 0.25f, 0.25f};
    ScreenVertex quad[4];
    for (int k = 0; k < 4; ++k) {
        // 36 is half the diagonal, so a side is 36 x 1.414 = 50.9 pixels.
        quad[k] =
            MakeScreenVertex(screen.x + 36.0f * std::cos(a + QUARTER_TURNS[k]),
                             screen.y + 36.0f * std::sin(a + QUARTER_TURNS[k]), 0xFFFFFFFF, us[k], vs[k]);
    }
    DrawCommonQuad(quad);
    return 1;
}
