// A flash from the common texture that grows by one unit per side each frame for 30 frames.
#pragma once

#include "framework/CCharacter.h"

class CExplosion : public CCharacter {
  public:
    CExplosion(float x, float y, float z);
    int Render() override;

    float m_x, m_y, m_z;
};
