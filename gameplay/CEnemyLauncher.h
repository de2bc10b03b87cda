// Kind 8: comes in near the viewer, settles onto the plane and launches homing missiles.
#pragma once

#include "gameplay/CEnemy.h"

class CEnemyLauncher : public CEnemy {
  public:
    CEnemyLauncher(EnemyModelSlot* slot, float x, float y, float z, CPlayer* target);

  protected:
    void Step() override;
};
