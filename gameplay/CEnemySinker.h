// Kind 1: sinks slowly down the screen, turning.
#pragma once

#include "gameplay/CEnemy.h"

class CEnemySinker : public CEnemy {
  public:
    CEnemySinker(EnemyModelSlot* slot, float x, float y, float z);

  protected:
    void Step() override;
};
