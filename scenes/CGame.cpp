#include "scenes/CGame.h"

#include <memory>
#include <string>

#include "d3d/d3dx8.h"
#include "framework/CCharacterManager.h"
#include "framework/DrawPriority.h"
#include "framework/TraceFields.h"
#include "graphics/CBreakModel.h"
#include "graphics/CD3DSprite.h"
#include "graphics/CDirectX8.h"
#include "scenes/CLivesPanel.h"
#include "scenes/CScorePanel.h"
#include "scenes/CStage.h"
#include "scenes/CStage1.h"
#include "scenes/CStage2.h"
#include "scenes/CStage3.h"
#include "scenes/SceneBuilds.h"

namespace {

using StageMaker = CStage* (*)();

// The stages of a game in the order they are played: stage number n is entry n - 1.
const StageMaker STAGES[] = {
    []() -> CStage* { return new CStage1; },
    []() -> CStage* { return new CStage2; },
    []() -> CStage* { return new CStage3; },
};
// No stage loaded: no game is running.
const int NO_STAGE = 0;
// The last stage is the closing scene: it has no score and lives displays, and its end ends the game.
const int CLOSING_STAGE = sizeof(STAGES) / sizeof(STAGES[0]);

const char COMMON_TEXTURE[] = ".\\data\\graphics\\st1common.tga";

// Presents a frame of its own in the middle of the step, so the picture stays on the screen
// while the next stage reads its files.
void ShowLoadingPicture() {
    const auto sprite = std::make_unique<CD3DSprite>();
    sprite->TryCreate(".\\data\\graphics\\loading.bmp");
    g_DirectX8.BeginRender();
    sprite->SetPosition(340.0f, 420.0f);
    sprite->Draw();
    g_DirectX8.EndRender();
}

}  // namespace

CGame g_Game;
CStage* CGame::s_stage = nullptr;
int CGame::s_stageNumber = NO_STAGE;
int CGame::s_score = 0;
int CGame::s_highScore = 0;

CGame::CGame() : m_enemySlots(), m_scorePanel(nullptr), m_livesPanel(nullptr) {}

CGame::~CGame() { Cleanup(); }

int CGame::Step() {
    if (!s_stage) StartNextStage();
    const int state = s_stage->GetState();
    if (state == STAGE_CLEAR || state == STAGE_GAMEOVER_END) {
        if (s_stageNumber == CLOSING_STAGE || state == STAGE_GAMEOVER_END) s_stageNumber = NO_STAGE;
        EndStage();
    }
    if (s_stageNumber != CLOSING_STAGE) UpdateDisplays();
    if (s_stageNumber == NO_STAGE) {
        g_Lives = START_LIVES;
        s_score = 0;
        return 0;
    }
    return 1;
}

// The stage number moves on only once the stage exists: a stage whose files fail to load is
// tried again in the next frame instead of being skipped.
void CGame::StartNextStage() {
    ShowLoadingPicture();
    const int next = s_stageNumber + 1;
    SetCommonTexture(COMMON_TEXTURE);
    try {
        s_stage = STAGES[next - 1]();
    } catch (...) {
        ReleaseCommonTexture();
        throw;
    }
    s_stageNumber = next;
    NoteSceneBuilt("stage" + std::to_string(next));
    s_stage->SetPriority(PRIORITY_SCENERY);
    if (s_stageNumber != CLOSING_STAGE) {
        m_scorePanel = new CScorePanel;
        m_livesPanel = new CLivesPanel(GetCommonTexture());
    }
}

void CGame::EndStage() {
    // Panels and stage are killed and forgotten before DeleteAll, so no pointer kept here outlives
    // its object.
    if (m_livesPanel) m_livesPanel->Kill();
    if (m_scorePanel) m_scorePanel->Kill();
    s_stage->Kill();
    m_livesPanel = nullptr;
    m_scorePanel = nullptr;
    s_stage = nullptr;
    ReleaseCommonTexture();
    CCharacterManager().DeleteAll();
}

void CGame::UpdateDisplays() {
    if (m_livesPanel) {
        // The last value copied here is what the next stage's player starts with; the step that
        // ends a stage copies nothing, as the panel pointers are already null.
        g_Lives = s_stage->GetPlayerLives();
        m_livesPanel->SetLives(g_Lives);
    }
    if (m_scorePanel) m_scorePanel->SetScores(s_score, s_highScore);
}

int CGame::GetScore() { return s_score; }

int CGame::SetScore(int score) {
    s_score = score;
    if (s_highScore < s_score) s_highScore = s_score;
    return 1;
}

int CGame::GetHighScore() { return s_highScore; }

int CGame::SetHighScore(int highScore) {
    s_highScore = highScore;
    return 1;
}

int CGame::LoadEnemyModels() {
    for (EnemyModelSlot& slot : m_enemySlots) {
        slot.model = std::make_unique<CBreakModel>();
        slot.model->Create(".\\data\\xfile\\enemy.x", ".\\data\\xfile\\enemy_bomb.x");
        slot.inUse = 0;
    }
    return 1;
}

int CGame::FreeEnemyModels() {
    for (EnemyModelSlot& slot : m_enemySlots) {
        slot.model.reset();
    }
    return 1;
}

EnemyModelSlot* CGame::FindFreeEnemySlot() {
    for (EnemyModelSlot& slot : m_enemySlots)
        if (!slot.inUse) return &slot;
    return nullptr;
}

int CGame::Cleanup() {
    // Each pointer is cleared on the way, so the destructor can repeat this after an explicit
    // call.
    ReleaseCommonTexture();
    m_scorePanel = nullptr;
    m_livesPanel = nullptr;
    if (s_stage) {
        s_stage->Kill();
        s_stage = nullptr;
    }
    return 1;
}

void CGame::FillTrace(TraceFields& fields) const {
    fields.stage = s_stageNumber;
    fields.score = s_score;
    fields.hi = s_highScore;
    fields.lives = g_Lives;
    // After a stage has ended there is none until the next step, and state and age keep what the
    // caller put in them.
    if (s_stage) {
        fields.state = s_stage->GetState();
        fields.age = s_stage->m_age;
        s_stage->FillTrace(fields);
    }
}
