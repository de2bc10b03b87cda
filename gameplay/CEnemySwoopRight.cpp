/*
 * Starts downward at 0.15 and gains 0.004 a frame, so it falls for 38 frames, then climbs past y 8
 * and ends.
 */
#include "gameplay/CEnemySwoopRight.h"

CEnemySwoopRight::CEnemySwoopRight(EnemyModelSlot* slot, float x, float y, float z, CPlayer* target) {
    Spawn(slot, x, y, z, target, 2000, 3.0f);
    m_vy = -0.15f;
    Start();
}

void CEnemySwoopRight::Step() {
    if (m_age % 20 == 0) FireAimedBullet();
    FacePlayer();
    SetAnimationTime();
    m_x += 0.1f;
    m_y += m_vy;
    m_vy += 0.004f;
    if (m_y > 8) Kill();
    Place();
}
