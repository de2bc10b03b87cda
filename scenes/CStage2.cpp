#include "scenes/CStage2.h"

#include "audio/SoundBank.h"
#include "gameplay/CEnemy.h"
#include "gameplay/CPlayer.h"
#include "gameplay/EnemyFactory.h"
#include "graphics/CD3DObject.h"
#include "graphics/CDirectX8.h"
#include "graphics/CFadeIn.h"
#include "graphics/CFadeOut.h"
#include "graphics/CLight.h"
#include "scenes/CCloudLayer.h"
#include "scenes/CGame.h"
#include "scenes/CStageCaption.h"
#include "scenes/CStageTimeline.h"
#include "scenes/SceneLight.h"

namespace {

static_assert(!IsOrdinaryKind(CStage2::BOSS_KIND), "the boss must keep a kind number no ordinary kind takes");
const int BOSS_AGE = 11200;
const int DEMO_START = 10500;
const int DEMO_END = 11100;
const int CLEAR_FADE_AT = 500;
const int CLEAR_AFTER = 625;
const float GROUND_DEPTH = 100.0f;
const float GROUND_SPEED = 0.1f;

const CStageTimeline& Timeline() {
    static const CStageTimeline timeline = [] {
        CStageTimeline t;
        t.Spawn(80, ENEMY_RISER, {{-6, -4, 5}, {-3, -2, 5}, {0, 0, 5}, {3, -2, 5}, {6, -4, 5}}).Sound(80);
        t.Spawn(200, ENEMY_SINKER, {{0, 8, 0}});
        t.Spawn(450, ENEMY_SINKER, {{-2, 8, 0}, {0, 8, 0}, {2, 8, 0}});
        t.Spawn(700, ENEMY_SINKER, {{-4, 8, 0}, {-2, 8, 0}, {0, 8, 0}, {2, 8, 0}, {4, 8, 0}});
        for (int age = 900; age <= 960; age += 30)
            t.Spawn(age, ENEMY_DRIFT_RIGHT, {{-6, -2, 0}}).Spawn(age, ENEMY_DRIFT_LEFT, {{6, -2, 0}});
        t.Spawn(1200, ENEMY_SINKER, {{-2, 8, 0}, {0, 9, 0}, {2, 8, 0}})
            .Spawn(1200, ENEMY_DIVER, {{-3, 8, 0}, {3, 8, 0}});
        t.Spawn(1300, ENEMY_SWOOP_RIGHT, {{-5, 6, 0}});
        t.Spawn(1350, ENEMY_SWOOP_LEFT, {{5, 6, 0}});
        t.Spawn(1450, ENEMY_SPINNER, {{0, 5, 20}});
        for (int age = 1700; age <= 1760; age += 15) t.Spawn(age, ENEMY_SWOOP_RIGHT, {{-5, 6, 0}});
        for (int age = 1900; age <= 1960; age += 15) t.Spawn(age, ENEMY_SWOOP_LEFT, {{5, 6, 0}});
        t.Sound(3000).Spawn(3000, ENEMY_LAUNCHER, {{0, -2, 0}});
        t.Spawn(3800, ENEMY_DIVER, {{-3, 8, 0}, {-2, 9, 0}, {-4, 9, 0}});
        t.Spawn(4000, ENEMY_DIVER, {{3, 8, 0}, {2, 9, 0}, {4, 9, 0}});
        t.Spawn(4200, ENEMY_DRIFT_RIGHT, {{-5, -2, 0}, {-6, -2, 0}, {-7, -2, 0}});
        t.Spawn(4400, ENEMY_SPINNER, {{-3, 5, 20}})
            .Spawn(4400, ENEMY_DRIFT_LEFT, {{5, -2, 0}, {6, -2, 0}, {7, -2, 0}});
        t.Spawn(4700, ENEMY_SWOOP_LEFT, {{5, 6.5f, 0}, {5, 5.5f, 0}, {5, 4.5f, 0}});
        t.Spawn(4800, ENEMY_CURVE_LEFT, {{4, 8, 0}, {5, 9, 0}, {6, 10, 0}, {7, 11, 0}});
        t.Spawn(5000, ENEMY_CURVE_RIGHT, {{-4, 8, 0}, {-5, 9, 0}, {-6, 10, 0}, {-7, 11, 0}});
        t.Spawn(5100, ENEMY_SPINNER, {{0, 4, 20}});
        t.Spawn(5200, ENEMY_DIVER, {{0, 10, 0}, {-2, 9, 0}, {-4, 8, 0}, {2, 9, 0}, {4, 8, 0}});
        t.Sound(5600).Spawn(5600, ENEMY_LAUNCHER, {{-3, -2, 0}, {3, -2, 0}});
        t.Spawn(5800, ENEMY_SINKER, {{4, 8, 0}, {2, 11, 0}, {0, 14, 0}, {-2, 17, 0}, {-4, 20, 0}});
        t.Spawn(7800, ENEMY_SPINNER, {{-3, 4, 20}, {3, 4, 20}});
        t.Spawn(7900, ENEMY_DIVER, {{0, 10, 0}, {-2, 8, 0}, {2, 8, 0}});
        t.Sound(8000).Spawn(8000, ENEMY_LAUNCHER, {{0, -2, 0}});
        for (int age = 8000; age <= 8060; age += 30)
            t.Spawn(age, ENEMY_DRIFT_RIGHT, {{-6, -2, 0}}).Spawn(age, ENEMY_DRIFT_LEFT, {{6, -2, 0}});
        for (int age = 8200; age <= 8260; age += 15) t.Spawn(age, ENEMY_SWOOP_RIGHT, {{-5, 6, 0}});
        for (int age = 8300; age <= 8360; age += 15) t.Spawn(age, ENEMY_SWOOP_LEFT, {{5, 6, 0}});
        t.Spawn(8500, ENEMY_WEAVER, {{-5, 5, 0}, {-7, 5, 0}, {-10, 5, 0}, {-12, 5, 0}});
        t.Spawn(8600, ENEMY_CROSSER, {{5, 5, 0}, {7, 5, 0}, {10, 5, 0}, {12, 5, 0}});
        for (int j = 0; j < 5; j++) {
            t.Spawn(8700 + 40 * j, ENEMY_CURVE_LEFT, {{5.0f - j, 8, 0}})
                .Spawn(8700 + 40 * j, ENEMY_CURVE_RIGHT, {{-5.0f + j, 8, 0}});
        }
        t.Sound(9000).Spawn(9000, ENEMY_LAUNCHER, {{2.5f, -2, 0}});
        t.Sound(9100).Spawn(9100, ENEMY_LAUNCHER, {{0, -2, 0}});
        t.Sound(9200).Spawn(9200, ENEMY_LAUNCHER, {{-2.5f, -2, 0}});
        t.Spawn(BOSS_AGE, CStage2::BOSS_KIND, {{0, 0, 0}});
        return t;
    }();
    return timeline;
}

}  // namespace

CStage2::CStage2() : m_groundY{50, 250, 450}, m_clearCount(0), m_savedPlayerY(0) {
    g_DirectX8.SetProjection(CAMERA_FOV_Y, 0.5f, 500.0f);
    SetPlayfieldView();
    m_light = std::make_unique<CLight>();
    m_light->SetLight(SceneLight());
    CDirectX8::s_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    PlayBGM(".\\data\\sound\\stage2.mid", 1);
    new CFadeIn;
    new CStageCaption(2);
    // No entrance flight here: the player has control at once.
    m_player = new CPlayer;
    m_player->m_state = PLAYER_PLAY;
    const char* groundPaths[3] = {".\\data\\xfile\\ground0.x", ".\\data\\xfile\\ground1.x",
                                  ".\\data\\xfile\\ground2.x"};
    for (int k = 0; k < 3; k++) {
        m_ground[k] = std::make_unique<CD3DObject>();
        m_ground[k]->Create(groundPaths[k]);
    }
    new CCloudLayer;
    PreloadBoss();
    // The boss's entrance film too, so that starting it loads nothing.
    m_bossDemo = std::make_unique<CD3DObject>();
    m_bossDemo->Create(".\\data\\xfile\\bossdemo.X");
}

CStage2::~CStage2() {
    StopBGM();
    for (auto& tile : m_ground) tile.reset();
    m_bossDemo.reset();  // the stage ended before the entrance film was over
    m_player->Kill();
}

int CStage2::Move() {
    int a = m_age;
    ScrollGround();
    if (m_state == STAGE_GAMEOVER) RunGameOver();
    if (IsInPlay()) {
        RunScript();
        RunCollisionPasses();
    }
    // A game over already running keeps going: the film only interrupts play.
    if (a == DEMO_START && m_state == STAGE_PLAY) StartBossDemo();
    // Must come before the line that pins y to 2, or the height restored here would be overwritten
    // in the same frame.
    if (a == DEMO_END && m_state == STAGE_BOSSDEMO) EndBossDemo();
    if (m_state == STAGE_BOSSDEMO) m_player->m_y = 2.0f;  // sideways movement is still free
    // The list may be empty from the film's end at 11100 until the boss comes at 11200, which
    // takes the count to about 100. That is well short of the fade at 500, and the boss's arrival
    // sets it back to 0.
    if (m_state == STAGE_BOSS) {
        if (!g_EnemyList.empty()) {
            m_clearCount = 0;
            return 1;
        }
        m_clearCount++;
        // Only a count that has just moved fades and clears: a game over stops it where it was.
        if (m_clearCount == CLEAR_FADE_AT) new CFadeOut;
        // First true at 626, 126 frames after the fade began.
        if (m_clearCount > CLEAR_AFTER) SetState(STAGE_CLEAR);
    }
    return 1;
}

void CStage2::ScrollGround() {
    // Far beneath the play plane, shifted sideways against the player for parallax.
    for (int k = 0; k < 3; k++) {
        // A player at x = 3 puts the ground at x = -2.
        m_ground[k]->SetPosition(-(2.0f / 3.0f) * m_player->m_x, m_groundY[k], GROUND_DEPTH);
    }
    // The tiles start 200 apart, and the jump from -150 to 450 spans 600, three such gaps, so the
    // spacing holds as they take turns. At 0.1 per frame the first tile, starting at 50, wraps
    // after about 2000 frames.
    for (float& y : m_groundY) {
        y -= GROUND_SPEED;
        if (y < -150) y = 450;
    }
}

void CStage2::StartBossDemo() {
    // The height comes back as a whole number: 3.7 returns as 3, -3.7 as -3.
    m_savedPlayerY = static_cast<int>(m_player->m_y);  // truncated toward zero
    SetState(STAGE_BOSSDEMO);
    StopBGM();
    PlayBGM(".\\data\\sound\\boss.mid", 1);
}

void CStage2::EndBossDemo() {
    m_player->m_y = static_cast<float>(m_savedPlayerY);
    SetState(STAGE_BOSS);
    // With STAGE_BOSSDEMO left, Render no longer touches the film, so it can be freed well before
    // the stage ends.
    m_bossDemo.reset();
    // The film's camera frame drove the view while it was drawn.
    SetPlayfieldView();
}

int CStage2::Render() {
    if (m_state != STAGE_BOSSDEMO) {
        for (const auto& tile : m_ground) tile->Render();
    } else {
        m_bossDemo->Render();
        // Film time follows the stage age: 10600 gives 30.0. Set after the draw, it applies to the
        // next one.
        m_bossDemo->SetTime((m_age - DEMO_START) * 0.3f);
    }
    return 1;
}

void CStage2::RunScript() {
    int a = m_age;
    auto spawn = [this](float x, float y, float z, int kind) { SpawnEnemy(x, y, z, kind); };
    Timeline().Run(a, spawn);
    if (CStageTimeline::InRandomWave(a, 2100, 2800) || CStageTimeline::InRandomWave(a, 9200, 9800)) {
        SpawnEnemy(CStageTimeline::RandomWaveX(), 8, 0, ENEMY_SINKER);
    }
    if (CStageTimeline::InRandomWave(a, 7000, 7700)) {
        int kind = CStageTimeline::RandomCurveKind();  // drawn before the position
        SpawnEnemy(CStageTimeline::RandomWaveX(), 8, 0, kind);
    }
}

void CStage2::SpawnEnemy(float x, float y, float z, int kind) {
    // The boss brings its own models and needs no slot here.
    if (kind == BOSS_KIND) {
        CreateBoss(m_player, TakeBossModels());
        return;
    }
    // Tested before a slot is sought. With no slot free the enemy is dropped, not put off.
    if (!IsOrdinaryKind(kind)) return;
    EnemyModelSlot* slot = g_Game.FindFreeEnemySlot();
    if (slot) CreateOrdinaryEnemy(kind, slot, x, y, z, m_player);
}
