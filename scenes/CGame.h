// The game controller: runs the stages one after another behind a loading picture, keeps score,
// high score and lives between them, feeds the score and lives displays, and owns the pool of
// preloaded enemy models the enemy factory borrows from.
#pragma once

#include "gameplay/EnemyModelSlot.h"
#include "gameplay/PlayerLives.h"
#include "graphics/CCommonTexture.h"

struct TraceFields;
class CStage;
class CScorePanel;
class CLivesPanel;

class CGame : public CCommonTexture {
  public:
    CGame();
    ~CGame();

    static int GetScore();
    // A score above the high score raises it at once, so the two always agree within a frame.
    static int SetScore(int score);
    static int GetHighScore();
    static int SetHighScore(int highScore);

    // The scene step of the game: 1 to stay, 0 when the game is over.
    int Step();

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

    static CStage* s_stage;
    static int s_stageNumber;
    static int s_score;
    static int s_highScore;
};

extern CGame g_Game;
