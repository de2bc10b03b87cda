// Kind 4: brakes to a halt, fires one aimed bullet, then dives away downwards.
#pragma once

#include "gameplay/CEnemy.h"

class CEnemyDiver : public CEnemy {
  public:
    CEnemyDiver(EnemyModelSlot* slot, float x, float y, float z, CPlayer* target);

  protected:
    void Step() override;
};
