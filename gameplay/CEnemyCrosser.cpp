/*
 * Moves 0.05 to the left per step while spinning once in 100 frames, until it passes 15 on either
 * side.
 */
#include "gameplay/CEnemyCrosser.h"

#include "gameplay/Rotations.h"

CEnemyCrosser::CEnemyCrosser(EnemyModelSlot* slot, float x, float y, float z, CPlayer* target) {
    Spawn(slot, x, y, z, target, 1500, 8.0f);
    Start();
}

void CEnemyCrosser::Step() {
    SetOrientation(RotY(-m_age * D3DX_PI / 50));
    SetAnimationTime();
    m_x -= 0.05f;
    // Fires at ages 0, 30, 60 and so on.
    if (m_age % 30 == 0) FireAimedBullet();
    if (m_x < -15 || m_x > 15) Kill();
    Place();
}
