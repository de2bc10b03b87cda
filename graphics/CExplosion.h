// A flash from the common texture that grows by one unit per side each frame for 30 frames.
#pragma once

#include "framework/CCharacter.h"
#include "graphics/WorldQuad.h"

class CExplosion : public CCharacter {
  public:
    CExplosion(float x, float y, float z);
    int Render() override;
    // Adds the quad to the picture with the common texture, hidden behind models in front.
    static void DrawQuad(const WorldVertex quad[4]);

    float m_x, m_y, m_z;
};
