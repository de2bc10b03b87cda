// Kind 2: drifts up and to the right, turning.
#pragma once

#include "gameplay/CEnemy.h"

class CEnemyDriftRight : public CEnemy {
  public:
    CEnemyDriftRight(EnemyModelSlot* slot, float x, float y, float z);

  protected:
    void Step() override;
};
