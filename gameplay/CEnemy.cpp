#include "gameplay/CEnemy.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundBank.h"
#include "d3d/d3dx8.h"
#include "framework/DrawPriority.h"
#include "gameplay/CAimedBullet.h"
#include "gameplay/CPlayer.h"
#include "gameplay/EnemyModelSlot.h"
#include "graphics/CBreakModel.h"
#include "graphics/CD3DObject.h"
#include "graphics/CExplosion.h"

std::vector<CEnemy*> g_EnemyList;

namespace {
const char DESTROY_SOUND[] = ".\\data\\sound\\bomb.wav";
const int BREAK_FRAMES = 100;
const float SINK_RATE = 1.0f / 350.0f;
}  // namespace

CEnemy::CEnemy()
    : m_x(0),
      m_y(0),
      m_z(0),
      m_vx(0),
      m_vy(0),
      m_scoreValue(0),
      m_hp(0),
      m_state(ENEMY_ALIVE),
      m_slot(nullptr),
      m_target(nullptr) {
    g_EnemyList.push_back(this);
}

CEnemy::~CEnemy() {
    // Null when no slot was taken, or when a derived destructor has cleared it.
    if (m_slot) m_slot->inUse = 0;
    g_EnemyList.erase(std::remove(g_EnemyList.begin(), g_EnemyList.end(), this), g_EnemyList.end());
}

int CEnemy::Move() {
    if (m_state == ENEMY_ALIVE) {
        Step();
    } else if (m_state == ENEMY_BROKEN) {
        CBreakModel* pair = m_slot->model.get();
        float t = static_cast<float>(pair->m_breakCount);
        // Tested before Advance(), while the count is still 0, so the shot is fired once.
        if (pair->m_breakCount == 0 && FiresPartingShot()) FireAimedBullet();
        // The z offset grows with the square of the count: 14 at t = 70.
        pair->m_broken->SetPosition(m_x, m_y, m_z + t * t * SINK_RATE);
        pair->Advance();
        if (pair->m_breakCount > BREAK_FRAMES) Kill();
    }
    return 1;
}

int CEnemy::Render() {
    if (m_state == ENEMY_ALIVE) {
        Whole()->Render();
    } else {
        Broken()->Render();
    }
    return 1;
}

void CEnemy::LoadSounds() { LoadSE(DESTROY_SOUND); }

void CEnemy::Destroy() {
    m_state = ENEMY_BROKEN;
    m_slot->model->m_breakCount = 0;
    Broken()->SetTime(2.0f * m_age);
    PlaySE(DESTROY_SOUND, 0);
    new CExplosion(m_x, m_y, m_z);
}

CD3DObject* CEnemy::Whole() const { return m_slot->model->m_whole.get(); }

CD3DObject* CEnemy::Broken() const { return m_slot->model->m_broken.get(); }

bool CEnemy::IsHitAt(float x, float y, float z, float radius) const {
    return HitTest(Whole(), x, y, z, radius) != 0;
}

bool CEnemy::FiresPartingShot() const { return false; }

void CEnemy::Spawn(EnemyModelSlot* slot, float x, float y, float z, CPlayer* target, int scoreValue,
                   float hp) {
    SetPriority(PRIORITY_ENEMY);
    m_slot = slot;
    m_x = x;
    m_y = y;
    m_z = z;
    m_target = target;
    m_slot->inUse = 1;
    m_scoreValue = scoreValue;
    m_hp = hp;
}

void CEnemy::Start() {
    // Step() is virtual, so this has to be called from the derived constructor, after Spawn() has
    // set the slot that Step() uses. m_age is still 0 in the first Move(), so the step for age 0
    // runs twice.
    Step();
    PlaceHitSpheres();
}

// The hit spheres stand at the spawn point before the next collision pass.
void CEnemy::PlaceHitSpheres() { Whole()->PlaceHitSpheres(); }

void CEnemy::SetOrientation(const D3DXMATRIX& orientation) { Whole()->m_baseMatrix = orientation; }

void CEnemy::FacePlayer() {
    float a = atan2f(m_target->m_y - m_y, m_target->m_x - m_x);
    D3DXMATRIX turn, lie;
    // For a player straight below, a is -pi/2 and the turn comes to 0. m_target must not be null
    // here.
    D3DXMatrixRotationY(&turn, a + D3DX_PI / 2);
    D3DXMatrixRotationX(&lie, D3DX_PI / 2);
    SetOrientation(turn * lie);
}

void CEnemy::SetAnimationTime() { Whole()->SetTime(2.0f * m_age); }

void CEnemy::Place() { Whole()->SetPosition(m_x, m_y, m_z); }

void CEnemy::FireAimedBullet() { new CAimedBullet(m_x, m_y, m_z, m_target); }
