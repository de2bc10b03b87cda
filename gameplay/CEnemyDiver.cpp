/*
 * Acts by age: brakes until 60, fires at 70, tilts between 90 and 120, and speeds downwards after
 * 100.
 */
#include "gameplay/CEnemyDiver.h"

#include "gameplay/Rotations.h"

CEnemyDiver::CEnemyDiver(EnemyModelSlot* slot, float x, float y, float z, CPlayer* target) {
    Spawn(slot, x, y, z, target, 1500, 3.0f);
    Start();
}

void CEnemyDiver::Step() {
    if (m_age == 70) FireAimedBullet();
    if (m_age < 60) {
        SetOrientation(RotX(D3DX_PI / 2));
    } else if (m_age > 90 && m_age < 120) {
        // Outside these two branches the last orientation set stays in force.
        SetOrientation(RotX(D3DX_PI / 2 - 0.05f * (m_age - 90)));
    }
    SetAnimationTime();
    if (m_age < 60) {
        // Steps shrink from 0.12 at age 0 to 0.002 at age 59.
        m_y -= 0.002f * (60 - m_age);  // brakes to a halt
    } else if (m_age > 100) {
        m_y -= 0.002f * (m_age - 100);  // accelerates away downwards
    }
    if (m_y < -2) Kill();
    Place();
}
