// The game controller: runs the stages one after another behind a loading picture, keeps score,
// high score and lives between them, feeds the score and lives displays, and owns the pool of
// preloaded enemy models the enemy factory borrows from.
#pragma once

#include "d3d/d3d8.h"

struct TraceFields;
class CBreakModel;
class CStage;
class CScorePanel;
class CLivesPanel;

const int ENEMY_SLOT_COUNT = 10;
const int START_LIVES = 3;

// One preloaded enemy model pair; an enemy marks its slot in use for as long as it lives.
struct EnemyModelSlot {
    CBreakModel* model;
    int inUse;
};

class CGame {
  public:
    CGame();
    ~CGame();

    // The scene step of the game: 1 to stay, 0 when the game is over.
    int Step();

    // Does not release a texture loaded before; the caller releases first.
    static int SetCommonTexture(const char* path);
    static IDirect3DTexture8* GetCommonTexture();
    static int ReleaseCommonTexture();

    static int GetScore();
    static int SetScore(int score);
    static int GetHighScore();
    static int SetHighScore(int highScore);

    int LoadEnemyModels();
    int FreeEnemyModels();
    // The lowest free slot, or null when all are in use.
    EnemyModelSlot* FindFreeEnemySlot();

    // Releases the common texture and ends the running stage (shutdown during a game).
    int Cleanup();
    // Fills the --trace fields this controller and its running stage know.
    void FillTrace(TraceFields& fields) const;

  private:
    void StartNextStage();
    void EndStage();
    void UpdateDisplays();

    EnemyModelSlot m_enemySlots[ENEMY_SLOT_COUNT];
    CScorePanel* m_scorePanel;
    CLivesPanel* m_livesPanel;

    static IDirect3DTexture8* s_commonTexture;
    static CStage* s_stage;
    static int s_stageNumber;
    static int s_score;
    static int s_highScore;
};

extern CGame g_Game;
// The lives the next stage's player starts with.
extern int g_Lives;
