// A bullet flying in a fixed direction, drawn as a spinning square; ends when
// it leaves the screen.
#pragma once

#include "gameplay/CBullet.h"

class CStraightBullet : public CBullet {
  public:
    CStraightBullet(float x, float y, float z, float vx, float vy);
    int Move() override;
    int Render() override;
};
