// Kind 5: swoops across the screen in a U while drifting right, firing at the player.
#pragma once

#include "gameplay/CEnemy.h"

class CEnemySwoopRight : public CEnemy {
  public:
    CEnemySwoopRight(EnemyModelSlot* slot, float x, float y, float z, CPlayer* target);

  protected:
    void Step() override;
};
