// Kind 10: sinks while curving ever faster to the right; fires a parting shot when destroyed.
#pragma once

#include "gameplay/CEnemy.h"

class CEnemyCurveRight : public CEnemy {
  public:
    CEnemyCurveRight(EnemyModelSlot* slot, float x, float y, float z, CPlayer* target);

  protected:
    void Step() override;
    bool FiresPartingShot() const override;
};
