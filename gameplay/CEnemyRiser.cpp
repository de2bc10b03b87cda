/*
 * Moves an enemy up by 0.2 a frame in a fixed pose and ends it above y 20.
 */
#include "gameplay/CEnemyRiser.h"

#include "gameplay/Rotations.h"

CEnemyRiser::CEnemyRiser(EnemyModelSlot* slot, float x, float y, float z) {
    Spawn(slot, x, y, z, nullptr, 500, 3.0f);
    Start();
}

void CEnemyRiser::Step() {
    SetOrientation(RotX(D3DX_PI) * RotY(D3DX_PI));
    SetAnimationTime();
    m_y += 0.2f;
    if (m_y > 20) Kill();
    Place();
}
