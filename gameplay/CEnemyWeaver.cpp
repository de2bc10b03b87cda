#include "gameplay/CEnemyWeaver.h"

#include "gameplay/Rotations.h"

CEnemyWeaver::CEnemyWeaver(EnemyModelSlot* slot, float x, float y, float z, CPlayer* target) {
    Spawn(slot, x, y, z, target, 1500, 8.0f);
    Start();
}

void CEnemyWeaver::Step() {
    SetOrientation(RotY(-m_age * D3DX_PI / 50));
    SetAnimationTime();
    // Every hit flips the parity of the hit points and with it the direction.
    m_x += static_cast<int>(m_hp) % 2 == 0 ? 0.05f : -0.05f;
    if (m_age % 30 == 0) FireAimedBullet();
    if (m_x < -15 || m_x > 15) Kill();
    Place();
}
