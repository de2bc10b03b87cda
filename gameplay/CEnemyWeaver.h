// Kind 11: crosses sideways, reversing at every hit, firing at the player.
#pragma once

#include "gameplay/CEnemy.h"

class CEnemyWeaver : public CEnemy {
  public:
    CEnemyWeaver(EnemyModelSlot* slot, float x, float y, float z, CPlayer* target);

  protected:
    void Step() override;
};
