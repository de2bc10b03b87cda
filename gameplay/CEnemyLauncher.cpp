/*
 * Runs an enemy by its age alone: it climbs in front of the plane until frame 100, sinks back onto
 * it until 200, then stays there and launches missiles.
 */
#include "gameplay/CEnemyLauncher.h"

#include "gameplay/CHomingMissile.h"
#include "gameplay/Rotations.h"

CEnemyLauncher::CEnemyLauncher(EnemyModelSlot* slot, float x, float y, float z, CPlayer* target) {
    Spawn(slot, x, y, z, target, 7000, 80.0f);
    Start();
}

void CEnemyLauncher::Step() {
    // Pairs leave at ages 200, 300, 400 and so on, one missile half a unit to each side.
    if (m_age >= 200 && m_age % 100 == 0) {
        new CHomingMissile(m_x + 0.5f, m_y, m_z, m_target);
        new CHomingMissile(m_x - 0.5f, m_y, m_z, m_target);
    }
    if (m_age < 100) {
        SetOrientation(RotY(D3DX_PI) * RotX(D3DX_PI));
    } else if (m_age > 100) {
        FacePlayer();
    }
    SetAnimationTime();
    if (m_age < 100) {
        m_y += 0.1f;  // comes in two units in front of the plane
        m_z = -2.0f;
    } else if (m_age > 100 && m_age < 200) {
        m_y -= 0.04f;  // settles onto the plane, backing down
        m_z = 0.0f;
    }
    Place();
}
