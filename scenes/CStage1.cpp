#include "scenes/CStage1.h"

#include "audio/SoundBank.h"
#include "gameplay/CEnemy.h"
#include "gameplay/CPlayer.h"
#include "gameplay/EnemyFactory.h"
#include "graphics/CD3DObject.h"
#include "graphics/CDirectX8.h"
#include "graphics/CFadeIn.h"
#include "graphics/CFadeOut.h"
#include "graphics/CLight.h"
#include "scenes/CGame.h"
#include "scenes/CStageCaption.h"
#include "scenes/CStageTimeline.h"
#include "scenes/SceneLight.h"

namespace {

static_assert(!IsOrdinaryKind(CStage1::BOSS_KIND), "the boss must keep a kind number no ordinary kind takes");
const int BOSS_AGE = 10000;
const int CONTROL_AGE = 400;
const int LOOP_START = 400;
const int LOOP_END = 600;
const int FADE_AT = 925;
const int CLEAR_AFTER = 1050;

const CStageTimeline& Timeline() {
    static const CStageTimeline timeline = [] {
        CStageTimeline t;
        t.Spawn(450, ENEMY_SINKER, {{-2, 8, 0}, {0, 8, 0}, {2, 8, 0}});
        t.Spawn(600, ENEMY_DIVER, {{-3, 8, 0}, {3, 8, 0}});
        t.Spawn(700, ENEMY_SWOOP_RIGHT, {{-5, 6, 0}}).Spawn(700, ENEMY_SWOOP_LEFT, {{5, 6, 0}});
        t.Spawn(800, ENEMY_SPINNER, {{0, 5, 20}});
        for (int k = 0; k < 4; k++) {
            float x = 7.0f - 2 * k;  // pairs closing in from the sides
            t.Spawn(2000 + 50 * k, ENEMY_CURVE_LEFT, {{x, 8, 0}})
                .Spawn(2000 + 50 * k, ENEMY_CURVE_RIGHT, {{-x, 8, 0}});
        }
        t.Sound(2250).Spawn(2250, ENEMY_LAUNCHER, {{0, -2, 0}});
        t.Spawn(2500, ENEMY_WEAVER, {{-5, 5, 0}, {-7, 5, 0}})
            .Spawn(2500, ENEMY_CROSSER, {{5, 5, 0}, {7, 5, 0}});
        for (int j = 0; j <= 12; j++) t.Spawn(2600 + 50 * j, ENEMY_DIVER, {{-6.0f + j, 8, 0}});
        t.Spawn(3400, ENEMY_DRIFT_RIGHT, {{-6, -2, 0}}).Spawn(3400, ENEMY_DRIFT_LEFT, {{6, -2, 0}});
        t.Spawn(3500, ENEMY_DRIFT_RIGHT, {{-6, -2, 0}}).Spawn(3500, ENEMY_DRIFT_LEFT, {{6, -2, 0}});
        t.Spawn(3600, ENEMY_SPINNER, {{0, 3, 20}});
        t.Spawn(3700, ENEMY_SWOOP_LEFT, {{5, 6, 0}}).Spawn(3700, ENEMY_SWOOP_RIGHT, {{-5, 6, 0}});
        t.Sound(3800).Spawn(3800, ENEMY_LAUNCHER, {{-1, -2, 0}});
        t.Sound(3900).Spawn(3900, ENEMY_LAUNCHER, {{1, -2, 0}});
        t.Spawn(4100, ENEMY_DRIFT_RIGHT, {{-7, -4, 0}, {-7, -2, 0}, {-7, 0, 0}, {-7, 2, 0}});
        t.Spawn(4100, ENEMY_DRIFT_LEFT, {{7, -4, 0}, {7, -2, 0}, {7, 0, 0}, {7, 2, 0}});
        t.Spawn(5200, ENEMY_DIVER, {{0, 8, 0}, {-2, 9, 0}, {2, 9, 0}, {-4, 10, 0}, {4, 10, 0}});
        t.Spawn(5300, ENEMY_SWOOP_RIGHT, {{-5, 6, 0}}).Spawn(5300, ENEMY_SWOOP_LEFT, {{5, 6, 0}});
        t.Spawn(5400, ENEMY_SINKER, {{-4, 8, 0}, {-3, 8, 0}, {-2, 8, 0}});
        t.Spawn(5500, ENEMY_SINKER, {{4, 8, 0}, {3, 8, 0}, {2, 8, 0}});
        t.Spawn(5600, ENEMY_SPINNER, {{0, 3, 20}, {0, 6, 20}});
        for (int age = 5800; age <= 5860; age += 15)
            t.Spawn(age, ENEMY_SWOOP_RIGHT, {{-5, 6, 0}}).Spawn(age, ENEMY_SWOOP_LEFT, {{5, 6, 0}});
        t.Spawn(6000, ENEMY_DRIFT_RIGHT, {{-6, -2, 0}})
            .Spawn(6000, ENEMY_DRIFT_LEFT, {{6, -2, 0}})
            .Spawn(6000, ENEMY_DIVER, {{-4, 8, 0}, {4, 8, 0}});
        t.Sound(6100).Spawn(6100, ENEMY_LAUNCHER, {{0, -2, 0}});
        t.Spawn(6300, ENEMY_SPINNER, {{-2, 5, 20}, {2, 5, 20}});
        for (int age = 8300; age <= 8360; age += 15) t.Spawn(age, ENEMY_SWOOP_RIGHT, {{-5, 6, 0}});
        t.Spawn(8400, ENEMY_SPINNER, {{0, 7, 20}});
        for (int age = 8500; age <= 8560; age += 15) t.Spawn(age, ENEMY_SWOOP_LEFT, {{5, 6, 0}});
        t.Spawn(8700, ENEMY_SPINNER, {{-3, 3, 20}, {3, 3, 20}});
        t.Spawn(8900, ENEMY_CURVE_LEFT, {{4, 8, 0}, {5, 9, 0}, {6, 10, 0}, {7, 11, 0}});
        t.Spawn(8900, ENEMY_CURVE_RIGHT, {{-4, 8, 0}, {-5, 9, 0}, {-6, 10, 0}, {-7, 11, 0}});
        return t;
    }();
    return timeline;
}

}  // namespace

CStage1::CStage1() : m_phase(0), m_sceneryTime(0) {
    g_DirectX8.SetProjection(CAMERA_FOV_Y, 2.0f, 500.0f);
    SetPlayfieldView();
    m_light = std::make_unique<CLight>();
    m_light->SetLight(SceneLight());
    CDirectX8::s_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    PlayBGM(".\\data\\sound\\stage1.mid", 1);
    new CFadeIn;
    new CStageCaption(1);
    m_player = new CPlayer;
    LoadSE(ACCELERATION_SOUND);
    m_sceneryModel = std::make_unique<CD3DObject>();
    m_sceneryModel->Create(".\\data\\xfile\\stage1.x");
    m_loopModel = std::make_unique<CD3DObject>();
    m_loopModel->Create(".\\data\\xfile\\stage1_mini.x");
    PreloadBoss();
}

CStage1::~CStage1() {
    StopBGM();
    m_sceneryModel.reset();
    m_loopModel.reset();
    // The player is a plain pointer, so unlike the models it needs an explicit end here.
    m_player->Kill();
}

int CStage1::Move() {
    int a = m_age;
    if (a == 120) PlaySE(ACCELERATION_SOUND, 0);
    MovePlayerEntrance();
    if (a == CONTROL_AGE) {
        m_player->m_state = PLAYER_PLAY;
        m_phase = 1;
    }
    // The loop model plays its segment 40.1 .. 60.0 over and over.
    if (m_phase == 1 && m_sceneryTime == LOOP_END) m_sceneryTime = LOOP_START;
    // The boss and every other enemy are gone: the departure runs on from where the loop was.
    if (m_state == STAGE_BOSS && g_EnemyList.empty()) m_phase = 2;
    // The departure fades out and clears the stage only while it is still being played: a
    // game over begun in it runs on to its own end over the departure's last picture.
    const bool played = m_state != STAGE_GAMEOVER;
    if (m_sceneryTime == FADE_AT && played) new CFadeOut;
    if (m_sceneryTime > CLEAR_AFTER) {
        m_sceneryTime = CLEAR_AFTER;
        if (played) SetState(STAGE_CLEAR);
    }
    if (m_state == STAGE_GAMEOVER) RunGameOver();
    m_sceneryTime++;
    if (IsInPlay()) {
        RunScript();
        RunCollisionPasses();
    }
    return 1;
}

// From 351 to 390 y follows a parabola, from -3.07 up to 2, then falls in a straight line to 0 at
// 420. Control is given at 400, so for 20 more frames x and y are still overwritten here; after
// 420 neither is touched.
void CStage1::MovePlayerEntrance() {
    int a = m_age;
    if (a <= 350) {
        m_player->m_y = 1000.0f;  // parked far outside the picture
    } else if (a <= 390) {
        m_player->m_x = 0;
        m_player->m_y = 2.0f - (a - 390) * (a - 390) * 0.0033333334f;
    } else if (a <= 420) {
        m_player->m_x = 0;
        m_player->m_y = 2.0f - (a - 390) * 0.06666667f;
    }
}

int CStage1::Render() {
    // Both models share one clock, so a change of phase carries on at the same time in the other
    // model.
    CD3DObject* model = (m_phase == 1 ? m_loopModel : m_sceneryModel).get();
    model->SetTime(m_sceneryTime * 0.1f);
    model->Render();
    return 1;
}

void CStage1::RunScript() {
    int a = m_age;
    auto spawn = [this](float x, float y, float z, int kind) { SpawnEnemy(x, y, z, kind); };
    Timeline().Run(a, spawn);
    if (CStageTimeline::InRandomWave(a, 850, 1800) || CStageTimeline::InRandomWave(a, 6600, 8000)) {
        SpawnEnemy(CStageTimeline::RandomWaveX(), 8, 0, ENEMY_SINKER);
    }
    if (CStageTimeline::InRandomWave(a, 4500, 5000)) {
        int kind = CStageTimeline::RandomCurveKind();  // drawn before the position
        SpawnEnemy(CStageTimeline::RandomWaveX(), 8, 0, kind);
    }
    if (a == BOSS_AGE) {
        SetState(STAGE_BOSS);
        PlayBGM(".\\data\\sound\\boss.mid", 1);
        SpawnEnemy(0, 0, 0, BOSS_KIND);
    }
}

void CStage1::SpawnEnemy(float x, float y, float z, int kind) {
    // Even the boss, which brings its own models, waits for a free slot here.
    EnemyModelSlot* slot = g_Game.FindFreeEnemySlot();
    // An ordinary enemy without a slot is dropped for good, since its age does not come round
    // again.
    if (!slot) return;
    if (kind == BOSS_KIND) {
        CreateBoss(m_player, TakeBossModels());
    } else if (IsOrdinaryKind(kind)) {
        CreateOrdinaryEnemy(kind, slot, x, y, z, m_player);
    }
}
