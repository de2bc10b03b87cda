// One preloaded enemy model pair; an enemy marks its slot in use for as long as it lives. The
// game controller keeps ENEMY_SLOT_COUNT of them and lends them to the ordinary enemies.
#pragma once

#include <memory>

class CBreakModel;

const int ENEMY_SLOT_COUNT = 10;

struct EnemyModelSlot {
    std::unique_ptr<CBreakModel> model;
    int inUse;
};
