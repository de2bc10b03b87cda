// A short red streak flying off where a shot hits; it never flies upwards.
#pragma once

#include "framework/CCharacter.h"
#include "graphics/WorldQuad.h"

class CHitSpark : public CCharacter {
  public:
    CHitSpark(float x, float y, float z);
    int Move() override;
    int Render() override;
    // Adds the untextured line to the picture, hidden behind models in front.
    static void DrawStreak(const WorldLineVertex line[2]);

    float m_x, m_y, m_z;
    float m_vx, m_vy, m_vz;
};
