// Kind 12: crosses to the left, firing at the player.
#pragma once

#include "gameplay/CEnemy.h"

class CEnemyCrosser : public CEnemy {
  public:
    CEnemyCrosser(EnemyModelSlot* slot, float x, float y, float z, CPlayer* target);

  protected:
    void Step() override;
};
