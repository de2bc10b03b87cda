/*
 * Moves a bullet by a constant velocity and draws it as a turning textured square. Move never
 * tests the position; Render does, on the projected point, so a bullet ends only through being
 * drawn.
 */
#include "gameplay/CStraightBullet.h"

#include <cmath>

#include "graphics/ScreenDraw.h"

// The velocity is in world units per Move; z stays at its starting value.
CStraightBullet::CStraightBullet(float x, float y, float z, float vx, float vy) {
    m_x = x;
    m_y = y;
    m_z = z;
    m_vx = vx;
    m_vy = vy;
}

int CStraightBullet::Move() {
    m_x += m_vx;
    m_y += m_vy;
    return 1;
}

int CStraightBullet::Render() {
    D3DXVECTOR3 s = ProjectToScreen(m_x, m_y, m_z);
    if (IsOffScreen(s)) Kill();  // still drawn this once
    const float quarter = D3DX_PI / 2;
    // The angle grows 0.2 radians a frame, a full turn in about 31 frames.
    float theta = 0.2f * m_age;
    // The first corner reaches 14 pixels vertically, the others 16.
    ScreenVertex quad[4] = {
        {s.x + 16 * cosf(theta), s.y + 14 * sinf(theta), 0, 1, 0xFFFFFFFF, 0.34375f, 0},
        {s.x + 16 * cosf(theta + quarter), s.y + 16 * sinf(theta + quarter), 0, 1, 0xFFFFFFFF, 0.40625f, 0},
        {s.x + 16 * cosf(theta + 2 * quarter), s.y + 16 * sinf(theta + 2 * quarter), 0, 1, 0xFFFFFFFF,
         0.40625f, 0.0625f},
        {s.x + 16 * cosf(theta + 3 * quarter), s.y + 16 * sinf(theta + 3 * quarter), 0, 1, 0xFFFFFFFF,
         0.34375f, 0.0625f},
    };
    DrawCommonQuad(quad);
    return 1;
}
