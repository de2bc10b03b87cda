// Kind 7: comes forward onto the play plane, waits, then spins and sprays a spiral of bullets.
#pragma once

#include "gameplay/CEnemy.h"

class CEnemySpinner : public CEnemy {
  public:
    CEnemySpinner(EnemyModelSlot* slot, float x, float y, float z);

  protected:
    void Step() override;
};
