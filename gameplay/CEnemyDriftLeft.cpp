/*
 * Drifts up and left, turning once in 200 frames, until it passes y = 8.
 */
#include "gameplay/CEnemyDriftLeft.h"

#include "gameplay/Rotations.h"

CEnemyDriftLeft::CEnemyDriftLeft(EnemyModelSlot* slot, float x, float y, float z) {
    // With no target, Step() must not aim or fire.
    Spawn(slot, x, y, z, nullptr, 1000, 3.0f);
    Start();
}

void CEnemyDriftLeft::Step() {
    SetOrientation(RotX(D3DX_PI) * RotY(m_age * D3DX_PI / 100));
    SetAnimationTime();
    m_x -= 0.04f;
    m_y += 0.05f;
    if (m_y > 8) Kill();
    Place();
}
