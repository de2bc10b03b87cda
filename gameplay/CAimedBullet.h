// A bullet fired toward the player with a small random spread; flickers
// between two images and ends when it leaves the screen.
#pragma once

#include "gameplay/CBullet.h"

class CPlayer;

class CAimedBullet : public CBullet {
  public:
    CAimedBullet(float x, float y, float z, CPlayer* target);
    int Move() override;
    int Render() override;
};
