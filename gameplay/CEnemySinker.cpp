/*
 * Moves an enemy down by 0.05 a frame, half a turn every 100 frames, and ends it below y -2.
 */
#include "gameplay/CEnemySinker.h"

#include "gameplay/Rotations.h"

CEnemySinker::CEnemySinker(EnemyModelSlot* slot, float x, float y, float z) {
    Spawn(slot, x, y, z, nullptr, 1500, 3.0f);
    Start();
}

void CEnemySinker::Step() {
    SetOrientation(RotY(m_age * D3DX_PI / 100));
    SetAnimationTime();
    m_y -= 0.05f;
    if (m_y < -2) Kill();
    Place();
}
