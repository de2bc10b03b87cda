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

bool IsOrdinaryKind(int kind) { return kind >= 0 && kind < ENEMY_KIND_COUNT; }

CEnemy* CreateOrdinaryEnemy(int kind, EnemyModelSlot* slot, float x, float y, float z, CPlayer* target) {
    if (!slot->model->m_whole->HasMeshes()) return nullptr;
    switch (kind) {
        case 0:
            return new CEnemyRiser(slot, x, y, z);
        case 1:
            return new CEnemySinker(slot, x, y, z);
        case 2:
            return new CEnemyDriftRight(slot, x, y, z);
        case 3:
            return new CEnemyDriftLeft(slot, x, y, z);
        case 4:
            return new CEnemyDiver(slot, x, y, z, target);
        case 5:
            return new CEnemySwoopRight(slot, x, y, z, target);
        case 6:
            return new CEnemySwoopLeft(slot, x, y, z, target);
        case 7:
            return new CEnemySpinner(slot, x, y, z);
        case 8:
            return new CEnemyLauncher(slot, x, y, z, target);
        case 9:
            return new CEnemyCurveLeft(slot, x, y, z, target);
        case 10:
            return new CEnemyCurveRight(slot, x, y, z, target);
        case 11:
            return new CEnemyWeaver(slot, x, y, z, target);
        case 12:
            return new CEnemyCrosser(slot, x, y, z, target);
        default:
            return nullptr;
    }
}

CEnemy* CreateBoss(CPlayer* target, std::unique_ptr<CBreakModel> models) {
    return new CBoss(target, std::move(models));
}
