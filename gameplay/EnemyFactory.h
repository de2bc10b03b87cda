// The part of the stage factories both stages share: an ordinary enemy of
// one of the kinds below created in a given model slot.
#pragma once

#include <memory>

class CBreakModel;
class CEnemy;
class CPlayer;
struct EnemyModelSlot;

// The ordinary enemy kinds, as the stage timelines name them; a stage's boss
// takes a kind number of its own past these.
enum EnemyKind {
    ENEMY_RISER,
    ENEMY_SINKER,
    ENEMY_DRIFT_RIGHT,
    ENEMY_DRIFT_LEFT,
    ENEMY_DIVER,
    ENEMY_SWOOP_RIGHT,
    ENEMY_SWOOP_LEFT,
    ENEMY_SPINNER,
    ENEMY_LAUNCHER,
    ENEMY_CURVE_LEFT,
    ENEMY_CURVE_RIGHT,
    ENEMY_WEAVER,
    ENEMY_CROSSER,
    ENEMY_KIND_COUNT
};

constexpr bool IsOrdinaryKind(int kind) { return kind >= 0 && kind < ENEMY_KIND_COUNT; }
// Creates the enemy of an ordinary kind; the aiming kinds take the target. None is made, and null
// returned, when the slot's model could not load: nothing could see or hit it.
CEnemy* CreateOrdinaryEnemy(int kind, EnemyModelSlot* slot, float x, float y, float z, CPlayer* target);
// Creates the boss of stages 1 and 2 with the models its stage read ahead (null: the boss loads
// its own). A boss whose model could not load still comes, unseen, to be fought and destroyed.
CEnemy* CreateBoss(CPlayer* target, std::unique_ptr<CBreakModel> models);
