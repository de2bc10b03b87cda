// The large enemy that ends stages 1 and 2: glides in from the top, stays
// centred and repeats its cycle of sweeping bullet streams and volleys of
// homing missiles until destroyed; its destruction starts the clear music.
#pragma once

#include <memory>

#include "gameplay/CEnemy.h"
#include "gameplay/EnemyModelSlot.h"

class CBoss : public CEnemy {
  public:
    // `models`: the boss's pair as loaded ahead by the stage (Load, not yet
    // Scatter); null: the boss loads its own.
    CBoss(CPlayer* target, std::unique_ptr<CBreakModel> models);
    ~CBoss() override;
    // Loads the boss's models into `models`, for a stage to read them ahead.
    static void LoadModels(CBreakModel* models);
    int Move() override;
    // A boss whose model could not be read has no hit spheres: it is fought as
    // one sphere round its place instead, so that its stage can still end.
    bool IsHitAt(float x, float y, float z, float radius) const override;

  protected:
    void Step() override;

  private:
    void FireBullets(int p);
    void FireMissileVolley();
    void MoveBroken();

    // A slot of its own that is never marked in use; common enemy code finds the models through m_slot.
    EnemyModelSlot m_ownSlot;
};
