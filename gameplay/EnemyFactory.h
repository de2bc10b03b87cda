// The part of the stage factories both stages share: an ordinary enemy of
// kind 0 .. 12 created in a given model slot.
#pragma once

class CEnemy;
class CPlayer;
struct EnemyModelSlot;

const int ENEMY_KIND_COUNT = 13;

// True for the kinds 0 .. 12.
bool IsOrdinaryKind(int kind);
// Creates the enemy of an ordinary kind; the aiming kinds take the target.
CEnemy* CreateOrdinaryEnemy(int kind, EnemyModelSlot* slot, float x, float y, float z, CPlayer* target);
