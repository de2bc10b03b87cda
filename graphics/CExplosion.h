// A flash from the common texture that grows by one unit per side each frame for 30 frames.
#pragma once

#include <vector>

#include "framework/CCharacter.h"
#include "graphics/ExplosionReach.h"
#include "graphics/WorldQuad.h"

class CExplosion : public CCharacter {
  public:
    CExplosion(float x, float y, float z);
    ~CExplosion() override;
    int Render() override;
    // Adds the quad to the picture with the common texture, hidden behind models in front.
    static void DrawQuad(const WorldVertex quad[4]);

    float m_x, m_y, m_z;

  private:
    // The screen boxes of the whole square and of its lit texels, through the current view.
    ExplosionBoxes ScreenBoxes() const;
    // The pixels this explosion must be drawn over, among the explosions there are.
    RECT Reach() const;

    // Every explosion there is, in the order they were made, which is the order they are drawn in.
    static std::vector<const CExplosion*> s_explosions;
    // The reaches of s_explosions in this frame, found when the first of them is drawn.
    static std::vector<RECT> s_reaches;
};
