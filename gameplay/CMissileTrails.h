// Draws the player's missiles once, after the enemies and explosions: each
// missile's red trail of its last twelve drawn positions and its glowing head.
// The player creates one every drawn frame.
#pragma once

#include "framework/CCharacter.h"

class CPlayer;

class CMissileTrails : public CCharacter {
  public:
    explicit CMissileTrails(CPlayer* player);
    int Render() override;

  private:
    CPlayer* m_player;
};
