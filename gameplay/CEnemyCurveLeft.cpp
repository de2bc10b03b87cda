/*
 * Falls 0.1 per step with growing leftward speed, and is removed below y = -2.
 */
#include "gameplay/CEnemyCurveLeft.h"

#include "gameplay/Rotations.h"

CEnemyCurveLeft::CEnemyCurveLeft(EnemyModelSlot* slot, float x, float y, float z, CPlayer* target) {
    Spawn(slot, x, y, z, target, 2000, 3.0f);
    m_vx = -0.03f;
    Start();
}

void CEnemyCurveLeft::Step() {
    SetOrientation(RotY(m_age * D3DX_PI / 150));
    SetAnimationTime();
    // Speed changes before position, so the first step moves x by -0.031.
    m_vx -= 0.001f;
    m_x += m_vx;
    m_y -= 0.1f;
    if (m_y < -2) Kill();
    Place();
}

bool CEnemyCurveLeft::FiresPartingShot() const { return true; }
