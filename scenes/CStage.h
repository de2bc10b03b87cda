// The common base of the three stage objects: the state the game controller
// watches, the stage's player, the game-over sequence and the four collision
// passes that stages 1 and 2 run every frame.
#pragma once

#include <memory>

#include "framework/CCharacter.h"

struct TraceFields;
class CBreakModel;
class CPlayer;

const int STAGE_PLAY = 1;
const int STAGE_CLEAR = 4;
const int STAGE_GAMEOVER = 8;
const int STAGE_BOSS = 16;
const int STAGE_GAMEOVER_END = 32;
const int STAGE_BOSSDEMO = 64;

class CStage : public CCharacter {
  public:
    CStage();
    ~CStage() override;

    int GetState() const;
    void SetState(int state);
    // Lives left to the stage's player; 0 when the stage has no player.
    int GetPlayerLives() const;
    // Missile stock, list sizes and the player's state and position for --trace.
    void FillTrace(TraceFields& fields) const;
    // The stages' camera: behind the near end of the playfield and 6.5 units off
    // the play plane on the viewer's side, looking along the playfield, tilted onto it.
    static void SetPlayfieldView();

    // Collision passes: shots and missiles against enemies, enemies against
    // the player, enemy bullets against the player, the player against items.
    void CheckPlayerAttacks();
    void CheckEnemyContact();
    void CheckBulletHits();
    void CollectItems();

    CPlayer* m_player;
    int m_gameOverAge;

  protected:
    // True in the states in which the timeline runs and things collide.
    bool IsInPlay() const;
    // The collision passes in their order; enemy and bullet hits only with hit checks on.
    void RunCollisionPasses();
    // GAME OVER caption, fade-out and the end of the game, timed from the loss of the last life.
    void RunGameOver();

    // The boss's models are read while the stage is built, behind the loading
    // picture, so that the boss's entry loads nothing; the boss takes them.
    void PreloadBoss();
    std::unique_ptr<CBreakModel> TakeBossModels();

    int m_state;

  private:
    std::unique_ptr<CBreakModel> m_bossModels;

    void HitPlayer();
};
