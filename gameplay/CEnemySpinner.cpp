/*
 * Runs an enemy by its age: it approaches until 120, holds its pose until 150, then turns and
 * fires, with one angle steering both the model and the bullets.
 */
#include "gameplay/CEnemySpinner.h"

#include <cmath>

#include "gameplay/CStraightBullet.h"
#include "gameplay/Rotations.h"

CEnemySpinner::CEnemySpinner(EnemyModelSlot* slot, float x, float y, float z) {
    Spawn(slot, x, y, z, nullptr, 5000, 40.0f);
    Start();
}

void CEnemySpinner::Step() {
    // Zero at age 150; with a shot every 5 frames, successive bullets leave 0.5 radians apart.
    float s = 0.1f * (150 - m_age);
    if (m_age > 150 && m_age % 5 == 0) new CStraightBullet(m_x, m_y, m_z, 0.05f * cosf(s), 0.05f * sinf(s));
    if (m_age < 120) {
        SetOrientation(RotX(D3DX_PI / 2));
    } else if (m_age > 150) {
        SetOrientation(RotY(s) * RotX(D3DX_PI / 2));
    }
    SetAnimationTime();
    // Comes forward from depth 12 onto the play plane; it never leaves by itself.
    m_z = m_age < 120 ? 0.1f * (120 - m_age) : 0.0f;
    Place();
}
