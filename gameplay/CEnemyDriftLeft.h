// Kind 3: drifts up and to the left, turning.
#pragma once

#include "gameplay/CEnemy.h"

class CEnemyDriftLeft : public CEnemy {
  public:
    CEnemyDriftLeft(EnemyModelSlot* slot, float x, float y, float z);

  protected:
    void Step() override;
};
