#include "gameplay/CBoss.h"

#include <cmath>
#include <memory>
#include <utility>

#include "audio/SoundBank.h"
#include "framework/DrawPriority.h"
#include "gameplay/CAimedBullet.h"
#include "gameplay/CHomingMissile.h"
#include "gameplay/CStraightBullet.h"
#include "graphics/CBreakModel.h"
#include "graphics/CD3DObject.h"

namespace {
const int ENTRY_FRAMES = 60;
const int BULLET_PHASE = 400;
const int CYCLE_END = 770;
const int BREAK_FRAMES = 200;
const float STAND_IN_RADIUS = 1.0f;  // about the size of the boss's core
}  // namespace

void CBoss::LoadModels(CBreakModel* models) {
    models->Load(".\\data\\xfile\\bosspapa.x", ".\\data\\xfile\\bossBomb.x");
}

CBoss::CBoss(CPlayer* target, std::unique_ptr<CBreakModel> models) {
    if (models) {
        m_ownSlot.model = std::move(models);
    } else {
        m_ownSlot.model = std::make_unique<CBreakModel>();
        LoadModels(m_ownSlot.model.get());
    }
    m_ownSlot.model->Scatter();
    m_ownSlot.inUse = 0;
    m_slot = &m_ownSlot;
    SetPriority(PRIORITY_ENEMY);
    m_hp = 2000.0f;
    m_scoreValue = 100000;
    m_x = 0;
    m_y = -100;
    m_z = 0;
    m_target = target;
    Start();
}

CBoss::~CBoss() {
    m_slot = nullptr;  // the slot goes with the boss; there is nothing to give back
}

int CBoss::Move() {
    if (m_state == ENEMY_ALIVE) {
        Step();
    } else if (m_state == ENEMY_BROKEN) {
        MoveBroken();
    }
    return 1;
}

bool CBoss::IsHitAt(float x, float y, float z, float radius) const {
    if (Whole()->HasMeshes()) return CEnemy::IsHitAt(x, y, z, radius);
    const float dx = x - m_x, dy = y - m_y, dz = z - m_z, r = STAND_IN_RADIUS + radius;
    return dx * dx + dy * dy + dz * dz < r * r;
}

void CBoss::Step() {
    int t = m_age;
    m_x = 0;
    Whole()->SetPosition(0, m_y, m_z);
    if (t < ENTRY_FRAMES) {
        m_y = 8.0f - t / 15.0f;  // glides down from the top and stays where the entry ends
        return;
    }
    int p = t - ENTRY_FRAMES;
    Whole()->SetTime(0.7f * p);
    if (p < BULLET_PHASE) FireBullets(p);
    if (p == 420 || p == 480 || p == 540) FireMissileVolley();
    if (p == CYCLE_END) m_age = ENTRY_FRAMES;  // the next step has p = 1
}

void CBoss::FireBullets(int p) {
    // The firing point sweeps 2.5 to each side, once every 171 frames.
    float bx = -2.5f * sinf((p % 171) * 2 * D3DX_PI / 170);
    if (p % 20 == 0) new CAimedBullet(bx, m_y, m_z, m_target);
    if (p % 4 == 0) {
        float a = D3DX_PI * p / 20;  // a fifth of a turn per shot
        new CStraightBullet(bx, m_y, m_z, 0.05f * cosf(a), 0.05f * sinf(a));
    }
}

void CBoss::FireMissileVolley() {
    // A V opening upward.
    const float offsets[5][2] = {{0, 1}, {-2, 2}, {-4, 3}, {2, 2}, {4, 3}};
    for (const auto& o : offsets) new CHomingMissile(m_x + o[0], m_y + o[1], m_z, m_target);
}

void CBoss::MoveBroken() {
    CBreakModel* pair = m_slot->model.get();
    float t = static_cast<float>(pair->m_breakCount);
    if (pair->m_breakCount == 0) {
        PlayBGM(".\\data\\sound\\clear.mid", 1);
        Broken()->SetTime(0.7f * (m_age - ENTRY_FRAMES));
    }
    Broken()->SetPosition(m_x, m_y, m_z + 0.001f * t * t);
    pair->Advance();
    if (pair->m_breakCount > BREAK_FRAMES) Kill();
}
