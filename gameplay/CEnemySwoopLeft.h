// Kind 6: swoops across the screen in a U while drifting left, firing at the player.
#pragma once

#include "gameplay/CEnemy.h"

class CEnemySwoopLeft : public CEnemy {
  public:
    CEnemySwoopLeft(EnemyModelSlot* slot, float x, float y, float z, CPlayer* target);

  protected:
    void Step() override;
};
