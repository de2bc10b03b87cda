/*
 * Steers a missile toward its target and draws its path as a tapering-off ribbon. Move changes
 * only speed and position; Render ages the ribbon, adds the new head pair and decides when the
 * missile ends. The two ribbon helpers also serve the player's missiles.
 */
#include "gameplay/CHomingMissile.h"

#include <cmath>
#include <cstring>

#include "gameplay/CPlayer.h"

void ShiftTrail(ScreenVertex trail[TRAIL_VERTICES]) {
    // Source and destination overlap, so this must be memmove; pair 0 keeps its old values until
    // the caller overwrites them.
    memmove(&trail[2], &trail[0], sizeof(ScreenVertex) * (TRAIL_VERTICES - 2));
}

void ResetTrail(ScreenVertex trail[TRAIL_VERTICES], const D3DXVECTOR3& screen) {
    for (int i = 0; i < TRAIL_VERTICES; i++) {
        trail[i].x = screen.x;
        trail[i].y = screen.y;
        trail[i].z = 0;
        trail[i].rhw = 1.0f;
        trail[i].u = 0;
        trail[i].v = 0;
    }
}

CHomingMissile::CHomingMissile(float x, float y, float z, CPlayer* target) : trail(), m_target(target) {
    m_x = x;
    m_y = y;
    m_z = z;
    ResetTrail(trail, ProjectToScreen(x, y, z));
}

int CHomingMissile::Move() {
    // Aim at the point 0.5 ahead of the player, where its hit test is centred.
    float a = atan2f(m_y - (m_target->m_y + 0.5f), m_x - m_target->m_x);
    // The angle points from the target to the missile, so the minus turns the pull toward the
    // target; its strength is 0.01 at any distance.
    m_ax = -0.01f * cosf(a);
    m_ay = -0.01f * sinf(a);
    m_vx += m_ax;
    m_vy += m_ay;
    m_x += m_vx;
    m_y += m_vy;
    return 1;
}

int CHomingMissile::Render() {
    ShiftTrail(trail);
    for (int i = 0; i < TRAIL_VERTICES / 2; i++) {
        // Colours go by place, not by age of the vertex: green falls from 200 at pair 0 to 8 at
        // pair 12.
        trail[2 * i].color = 0xFF000000 | static_cast<DWORD>(200 - 16 * i) << 8;
        trail[2 * i + 1].color = 0xFF000000;
    }
    float h = atan2f(m_vy, m_vx);
    const float quarter = D3DX_PI / 2;
    D3DXVECTOR3 left = ProjectToScreen(m_x + 0.1f * cosf(h + quarter), m_y + 0.1f * sinf(h + quarter), m_z);
    D3DXVECTOR3 right = ProjectToScreen(m_x + 0.1f * cosf(h - quarter), m_y + 0.1f * sinf(h - quarter), m_z);
    trail[0].x = left.x;
    trail[0].y = left.y;
    trail[1].x = right.x;
    trail[1].y = right.y;
    const ScreenVertex& tail = trail[TRAIL_VERTICES - 1];
    if (IsOffScreen(D3DXVECTOR3(tail.x, tail.y, 0))) Kill();
    DrawGlowStrip(trail, TRAIL_VERTICES, nullptr);
    return 1;
}
