#include "gameplay/EnemyFactory.h"

#include <utility>

#include "gameplay/CBoss.h"
#include "gameplay/CEnemyCrosser.h"
#include "gameplay/CEnemyCurveLeft.h"
#include "gameplay/CEnemyCurveRight.h"
#include "gameplay/CEnemyDiver.h"
#include "gameplay/CEnemyDriftLeft.h"
#include "gameplay/CEnemyDriftRight.h"
#include "gameplay/CEnemyLauncher.h"
#include "gameplay/CEnemyRiser.h"
#include "gameplay/CEnemySinker.h"
#include "gameplay/CEnemySpinner.h"
#include "gameplay/CEnemySwoopLeft.h"
#include "gameplay/CEnemySwoopRight.h"
#include "gameplay/CEnemyWeaver.h"
#include "graphics/CBreakModel.h"
#include "graphics/CD3DObject.h"

CEnemy* CreateOrdinaryEnemy(int kind, EnemyModelSlot* slot, float x, float y, float z, CPlayer* target) {
    if (!slot->model->m_whole->HasMeshes()) return nullptr;
    switch (kind) {
        case ENEMY_RISER:
            return new CEnemyRiser(slot, x, y, z);
        case ENEMY_SINKER:
            return new CEnemySinker(slot, x, y, z);
        case ENEMY_DRIFT_RIGHT:
            return new CEnemyDriftRight(slot, x, y, z);
        case ENEMY_DRIFT_LEFT:
            return new CEnemyDriftLeft(slot, x, y, z);
        case ENEMY_DIVER:
            return new CEnemyDiver(slot, x, y, z, target);
        case ENEMY_SWOOP_RIGHT:
            return new CEnemySwoopRight(slot, x, y, z, target);
        case ENEMY_SWOOP_LEFT:
            return new CEnemySwoopLeft(slot, x, y, z, target);
        case ENEMY_SPINNER:
            return new CEnemySpinner(slot, x, y, z);
        case ENEMY_LAUNCHER:
            return new CEnemyLauncher(slot, x, y, z, target);
        case ENEMY_CURVE_LEFT:
            return new CEnemyCurveLeft(slot, x, y, z, target);
        case ENEMY_CURVE_RIGHT:
            return new CEnemyCurveRight(slot, x, y, z, target);
        case ENEMY_WEAVER:
            return new CEnemyWeaver(slot, x, y, z, target);
        case ENEMY_CROSSER:
            return new CEnemyCrosser(slot, x, y, z, target);
        default:
            return nullptr;
    }
}

CEnemy* CreateBoss(CPlayer* target, std::unique_ptr<CBreakModel> models) {
    return new CBoss(target, std::move(models));
}
