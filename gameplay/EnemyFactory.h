// The part of the stage factories both stages share: an ordinary enemy of
// kind 0 .. 12 created in a given model slot.
#pragma once

#include <memory>

class CBreakModel;
class CEnemy;
class CPlayer;
struct EnemyModelSlot;

const int ENEMY_KIND_COUNT = 13;

// True for the kinds 0 .. 12.
bool IsOrdinaryKind(int kind);
// Creates the enemy of an ordinary kind; the aiming kinds take the target. None is made, and null
// returned, when the slot's model could not load: nothing could see or hit it.
CEnemy* CreateOrdinaryEnemy(int kind, EnemyModelSlot* slot, float x, float y, float z, CPlayer* target);
// Creates the boss of stages 1 and 2 with the models its stage read ahead (null: the boss loads
// its own). A boss whose model could not load still comes, unseen, to be fought and destroyed.
CEnemy* CreateBoss(CPlayer* target, std::unique_ptr<CBreakModel> models);
