// Kind 0: rises fast up the screen from below, upside down.
#pragma once

#include "gameplay/CEnemy.h"

class CEnemyRiser : public CEnemy {
  public:
    CEnemyRiser(EnemyModelSlot* slot, float x, float y, float z);

  protected:
    void Step() override;
};
