#include "gameplay/CAimedBullet.h"

#include <cmath>

#include "framework/GameRandom.h"
#include "gameplay/CPlayer.h"
#include "graphics/ScreenDraw.h"

CAimedBullet::CAimedBullet(float x, float y, float z, CPlayer* target) {
    m_x = x;
    m_y = y;
    m_z = z;
    float spread = CentredRandom() * 0.5f;  // up to 0.25 rad either side
    float a = atan2f(y - target->m_y, x - target->m_x) + spread;
    m_vx = -cosf(a) / 15;
    m_vy = -sinf(a) / 15;
}

int CAimedBullet::Move() {
    m_x += m_vx;
    m_y += m_vy;
    return 1;
}

int CAimedBullet::Render() {
    D3DXVECTOR3 s = ProjectToScreen(m_x, m_y, m_z);
    if (IsOffScreen(s)) Kill();  // still drawn this once
    // Two images, five frames of the first and three of the second.
    float v0 = m_age % 8 < 5 ? 0.0f : 0.0625f;
    float v1 = v0 + 0.0625f;
    ScreenVertex quad[4] = {
        {s.x - 10, s.y - 10, 0, 1, 0xFFFFFFFF, 0.28125f, v0},
        {s.x + 10, s.y - 10, 0, 1, 0xFFFFFFFF, 0.34375f, v0},
        {s.x + 10, s.y + 10, 0, 1, 0xFFFFFFFF, 0.34375f, v1},
        {s.x - 10, s.y + 10, 0, 1, 0xFFFFFFFF, 0.28125f, v1},
    };
    DrawCommonQuad(quad);
    return 1;
}
