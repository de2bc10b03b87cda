// Kind 9: sinks while curving ever faster to the left; fires a parting shot when destroyed.
#pragma once

#include "gameplay/CEnemy.h"

class CEnemyCurveLeft : public CEnemy {
  public:
    CEnemyCurveLeft(EnemyModelSlot* slot, float x, float y, float z, CPlayer* target);

  protected:
    void Step() override;
    bool FiresPartingShot() const override;
};
