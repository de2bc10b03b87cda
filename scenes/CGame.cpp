#include "scenes/CGame.h"

#include "app/TraceFields.h"
#include "d3d/d3dx8.h"
#include "graphics/CDirectX8.h"

CGame g_Game;
int g_Lives = START_LIVES;

IDirect3DTexture8* CGame::s_commonTexture = nullptr;
CStage* CGame::s_stage = nullptr;
int CGame::s_stageNumber = 0;
int CGame::s_score = 0;
int CGame::s_highScore = 0;

CGame::CGame() : m_enemySlots(), m_scorePanel(nullptr), m_livesPanel(nullptr) {}

CGame::~CGame() { ReleaseCommonTexture(); }

// The stages are run here once the stage classes are in.
int CGame::Step() { return 1; }
void CGame::StartNextStage() {}
void CGame::EndStage() {}
void CGame::UpdateDisplays() {}
int CGame::LoadEnemyModels() { return 1; }
int CGame::FreeEnemyModels() { return 1; }
int CGame::Cleanup() { return ReleaseCommonTexture(); }

int CGame::SetCommonTexture(const char* path) {
    if (FAILED(D3DXCreateTextureFromFileA(CDirectX8::s_device, path, &s_commonTexture)))
        throw "FAILED CGame::SetCommonTexture D3DXCreateTextureFromFile";
    return 1;
}

IDirect3DTexture8* CGame::GetCommonTexture() { return s_commonTexture; }

int CGame::ReleaseCommonTexture() {
    if (s_commonTexture) {
        s_commonTexture->Release();
        s_commonTexture = nullptr;
    }
    return 1;
}

int CGame::GetScore() { return s_score; }

int CGame::SetScore(int score) {
    s_score = score;
    return 1;
}

int CGame::GetHighScore() { return s_highScore; }

int CGame::SetHighScore(int highScore) {
    s_highScore = highScore;
    return 1;
}

EnemyModelSlot* CGame::FindFreeEnemySlot() {
    for (EnemyModelSlot& slot : m_enemySlots)
        if (!slot.inUse) return &slot;
    return nullptr;
}

void CGame::FillTrace(TraceFields& fields) const {
    fields.stage = s_stageNumber;
    fields.score = s_score;
    fields.hi = s_highScore;
    fields.lives = g_Lives;
}
