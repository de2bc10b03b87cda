#include "scenes/CStage.h"

#include <utility>

#include "audio/SoundBank.h"
#include "framework/GameSwitches.h"
#include "framework/TraceFields.h"
#include "gameplay/CBoss.h"
#include "gameplay/CBullet.h"
#include "gameplay/CEnemy.h"
#include "gameplay/CPlayer.h"
#include "gameplay/CStockDisplay.h"
#include "gameplay/FlatMaterial.h"
#include "graphics/CBreakModel.h"
#include "graphics/CD3DObject.h"
#include "graphics/CDirectX8.h"
#include "graphics/CExplosion.h"
#include "graphics/CFadeOut.h"
#include "graphics/CHitSpark.h"
#include "graphics/CStockItem.h"
#include "graphics/EffectWarmUp.h"
#include "scenes/CGame.h"
#include "scenes/CGameOverCaption.h"

namespace {

const char HIT_SOUND[] = ".\\data\\sound\\chip.wav";
const char ITEM_SOUND[] = ".\\data\\sound\\bonus.wav";
const float SHOT_DAMAGE = 1.0f;
const float MISSILE_DAMAGE = 10.0f;
const int HIT_SCORE = 10;
const int GAMEOVER_CAPTION_AT = 5;
const int GAMEOVER_FADE_AT = 1200;
const int GAMEOVER_END_AFTER = 1325;

// Every colour (1, 1, 1, 1): blended in halfway it lights a hit enemy up.
D3DMATERIAL8 FlashMaterial() { return FlatMaterial(1, 1); }

void AddScore(int points) { CGame::SetScore(CGame::GetScore() + points); }

// One hit of a shot or missile on an alive enemy: spark, damage, score,
// flash, and the destruction with its dropped item when the hit points run out.
void HitEnemy(CEnemy* e, float x, float y, float z, float damage) {
    new CHitSpark(x, y + 1.5f, z);
    e->m_hp -= damage;
    AddScore(HIT_SCORE);
    PlaySE(HIT_SOUND, 0);
    e->Whole()->BlendMaterial(FlashMaterial(), 0.5f);
    if (e->m_hp < 0) {
        AddScore(e->m_scoreValue);
        e->Destroy();
        g_ItemList.push_back(new CStockItem(e->m_x, e->m_y, e->m_z));
    }
}

// Tests one point against every enemy still alive; a projectile goes on testing after a hit.
// Returns whether anything was hit.
bool StrikeEnemies(float x, float y, float z, float damage) {
    bool hit = false;
    for (size_t i = 0; i < g_EnemyList.size(); i++) {
        CEnemy* e = g_EnemyList[i];
        if (e->m_state != ENEMY_ALIVE) continue;
        if (!e->IsHitAt(x, y + 1.0f, z, 0.2f)) continue;
        HitEnemy(e, x, y, z, damage);
        hit = true;
    }
    return hit;
}

}  // namespace

CStage::CStage() : m_player(nullptr), m_gameOverAge(0), m_state(STAGE_PLAY) {
    // The objects were deleted when the previous stage ended; only the entries are forgotten.
    g_EnemyList.clear();
    g_BulletList.clear();
    g_ItemList.clear();
    g_MissileStock = 0;
    // The effects of play are read now, behind the loading picture, not when they first sound.
    LoadSE(HIT_SOUND);
    LoadSE(ITEM_SOUND);
    CEnemy::LoadSounds();
    WarmUpEffects();
}

CStage::~CStage() = default;

void CStage::PreloadBoss() {
    m_bossModels = std::make_unique<CBreakModel>();
    CBoss::LoadModels(m_bossModels.get());
}

std::unique_ptr<CBreakModel> CStage::TakeBossModels() { return std::move(m_bossModels); }

void CStage::SetPlayfieldView() { g_DirectX8.SetView(0, -2, -6.5f, 0, 2, 0, 0, 1, 0); }

int CStage::GetState() const { return m_state; }

void CStage::SetState(int state) { m_state = state; }

int CStage::GetPlayerLives() const { return m_player ? m_player->m_lives : 0; }

void CStage::FillTrace(TraceFields& fields) const {
    fields.stock = g_MissileStock;
    fields.enemies = static_cast<int>(g_EnemyList.size());
    fields.bullets = static_cast<int>(g_BulletList.size());
    if (m_player) {
        fields.player = m_player->m_state;
        fields.px = m_player->m_x;
        fields.py = m_player->m_y;
    }
}

bool CStage::IsInPlay() const { return m_state == STAGE_PLAY || m_state == STAGE_BOSS; }

void CStage::RunCollisionPasses() {
    CheckPlayerAttacks();
    if (g_HitCheck) {
        CheckEnemyContact();
        CheckBulletHits();
    }
    CollectItems();
}

void CStage::RunGameOver() {
    int d = m_age - m_gameOverAge;
    if (d == GAMEOVER_CAPTION_AT) new CGameOverCaption;
    if (d == GAMEOVER_FADE_AT) new CFadeOut;
    if (d > GAMEOVER_END_AFTER) {
        CGame::SetScore(0);
        SetState(STAGE_GAMEOVER_END);
    }
}

void CStage::CheckPlayerAttacks() {
    for (int record = 0; record < SHOTS_PER_STREAM; record++) {
        for (int stream = 0; stream < SHOT_STREAMS; stream++) {
            PlayerShot& shot = m_player->m_shots[stream][record];
            if (!shot.active) continue;
            if (StrikeEnemies(shot.x, shot.y, shot.z, SHOT_DAMAGE)) shot.active = 0;
        }
    }
    // A missile passes through and hits again in later frames while it overlaps.
    for (const PlayerMissile& m : m_player->m_missiles) {
        if (m.active) StrikeEnemies(m.x, m.y, m.z, MISSILE_DAMAGE);
    }
    // A flash shows for at most three frames.
    for (CEnemy* e : g_EnemyList) {
        if (e->m_age % 4 == 2) e->Whole()->BlendMaterial(FlashMaterial(), 0);
    }
}

void CStage::CheckEnemyContact() {
    CPlayer* p = m_player;
    if (p->m_state != PLAYER_PLAY) return;
    for (size_t i = 0; i < g_EnemyList.size(); i++) {
        CEnemy* e = g_EnemyList[i];
        if (e->m_state != ENEMY_ALIVE) continue;
        if (e->IsHitAt(p->m_x, p->m_y, p->m_z, 0.1f)) {
            HitPlayer();
            return;
        }
    }
}

void CStage::CheckBulletHits() {
    CPlayer* p = m_player;
    if (p->m_state != PLAYER_PLAY) return;
    for (CBullet* b : g_BulletList) {
        // Within 0.2 of the point 0.5 ahead of the player; the bullet flies on.
        float dx = b->m_x - p->m_x, dy = b->m_y - (p->m_y + 0.5f), dz = b->m_z - p->m_z;
        if (dx * dx + dy * dy + dz * dz < 0.04f) {
            HitPlayer();
            return;
        }
    }
}

void CStage::HitPlayer() {
    CPlayer* p = m_player;
    new CExplosion(p->m_x, p->m_y, p->m_z);
    if (p->m_lives > 0) p->m_lives -= 1;  // a player sent in with none left goes down for good
    if (p->m_lives == 0) {
        m_state = STAGE_GAMEOVER;
        m_gameOverAge = m_age;
        StopBGM();
        PlayBGM(".\\data\\sound\\gameover.mid", 1);
    }
    p->Explode();
}

void CStage::CollectItems() {
    CPlayer* p = m_player;
    if (p->m_state == PLAYER_PLAY || p->m_state == PLAYER_RESPAWN) {
        std::vector<size_t> gone;
        for (size_t i = 0; i < g_ItemList.size(); i++) {
            CStockItem* item = g_ItemList[i];
            float dx = item->m_x - p->m_x, dy = item->m_y - (p->m_y + 1.0f), dz = item->m_z - p->m_z;
            if (dx * dx + dy * dy + dz * dz < 0.5f) {
                if (g_MissileStock < MISSILE_STOCK_MAX) g_MissileStock += 1;
                PlaySE(ITEM_SOUND, 0);
            } else if (item->m_y >= -1.0f) {
                continue;  // still in play
            }
            item->Kill();
            gone.push_back(i);
        }
        for (auto i = gone.rbegin(); i != gone.rend(); ++i) g_ItemList.erase(g_ItemList.begin() + *i);
    }
    new CStockDisplay(g_MissileStock);
}
