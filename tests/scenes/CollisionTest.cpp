#include <string>

#include "GameplayWorld.h"
#include "SoundRecorder.h"
#include "framework/CCharacterManager.h"
#include "framework/GameSwitches.h"
#include "gameplay/CAimedBullet.h"
#include "gameplay/CBullet.h"
#include "gameplay/CEnemy.h"
#include "gameplay/CPlayer.h"
#include "gameplay/EnemyFactory.h"
#include "graphics/CStockItem.h"
#include "scenes/CGame.h"
#include "scenes/CGameOverCaption.h"
#include "scenes/CStage.h"

namespace {

// A bare stage: the collision passes and the game-over sequence on their own.
class PassStage : public CStage {
  public:
    int Move() override {
        if (m_state == STAGE_GAMEOVER) RunGameOver();
        if (IsInPlay()) RunCollisionPasses();
        return 1;
    }
};

class CollisionTest : public GameplayWorld {
  protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        g_HitCheck = 1;
        m_stage = new PassStage;
        m_player = MakePlayer(0, -3);
        m_stage->m_player = m_player;
    }
    void TearDown() override {
        g_HitCheck = 1;
        GameplayWorld::TearDown();
    }
    CEnemy* Spawn(int kind, float x, float y) {
        return CreateOrdinaryEnemy(kind, g_Game.FindFreeEnemySlot(), x, y, 0, m_player);
    }
    // Shot records aimed at an enemy's centre (the pass tests 1.0 ahead of a shot).
    void AimShots(int count, const CEnemy* e) {
        for (int i = 0; i < count; i++) {
            m_player->m_shots[i % 3][i / 3] = PlayerShot{e->m_x, e->m_y - 1.0f, e->m_z, 1};
        }
    }
    // A bullet at the player's hit point, 0.5 ahead of the craft.
    CBullet* BulletOnPlayer() {
        CAimedBullet* b = new CAimedBullet(0, 0, 0, m_player);
        b->m_x = m_player->m_x;
        b->m_y = m_player->m_y + 0.5f;
        b->m_z = m_player->m_z;
        b->m_vx = b->m_vy = 0;
        return b;
    }

    PassStage* m_stage = nullptr;
    CPlayer* m_player = nullptr;
};

TEST_F(CollisionTest, FourShotsDestroyAThreePointEnemyOnceAndScoreIt) {
    CEnemy* e = Spawn(1, 1, 4);
    AimShots(5, e);
    m_stage->CheckPlayerAttacks();
    EXPECT_EQ(e->m_state, ENEMY_BROKEN);
    EXPECT_FLOAT_EQ(e->m_hp, -1.0f);
    EXPECT_EQ(CGame::GetScore(), 4 * 10 + 1500);
    EXPECT_EQ(g_ItemList.size(), 1u);
    // The fifth shot found no alive enemy and flies on.
    EXPECT_EQ(m_player->m_shots[1][1].active, 1);
    EXPECT_EQ(m_player->m_shots[0][0].active, 0);
}

TEST_F(CollisionTest, MissileHitsEveryFrameOfContactAndPassesThrough) {
    CEnemy* e = Spawn(7, 1, 4);
    RunFrames(130, true);  // the spinner settles on the play plane; drawing moves its hit spheres
    e->m_hp = 40;
    PlayerMissile& m = m_player->m_missiles[0];
    m.active = 1;
    for (int frame = 0; frame < 5; frame++) {
        m.x = e->m_x;
        m.y = e->m_y - 1.0f;
        m.z = e->m_z;
        EXPECT_EQ(e->m_state, ENEMY_ALIVE);
        m_stage->CheckPlayerAttacks();
    }
    EXPECT_EQ(e->m_state, ENEMY_BROKEN);
    EXPECT_FLOAT_EQ(e->m_hp, -10.0f);
    EXPECT_EQ(CGame::GetScore(), 5 * 10 + 5000);
    EXPECT_EQ(m.active, 1);
}

// Enemies stacked on one point, as stage 1's swoopers from one spawn point are: a shot or a
// missile that reaches them strikes every one of them in the same frame.
TEST_F(CollisionTest, AShotOrAMissileStrikesEveryEnemyOfAStack) {
    for (bool missile : {false, true}) {
        CEnemy* lower = Spawn(1, 1, 4);
        CEnemy* upper = Spawn(1, 1, 4);
        const float hp = 40;  // enough that nothing breaks
        lower->m_hp = upper->m_hp = hp;
        const int score = CGame::GetScore();
        if (missile) {
            m_player->m_missiles[0] = PlayerMissile{};
            m_player->m_missiles[0].active = 1;
            m_player->m_missiles[0].x = lower->m_x;
            m_player->m_missiles[0].y = lower->m_y - 1.0f;
            m_player->m_missiles[0].z = lower->m_z;
        } else {
            AimShots(1, lower);
        }
        m_stage->CheckPlayerAttacks();
        const float damage = missile ? 10 : 1;
        EXPECT_FLOAT_EQ(lower->m_hp, hp - damage) << (missile ? "missile" : "shot");
        EXPECT_FLOAT_EQ(upper->m_hp, hp - damage) << (missile ? "missile" : "shot");
        EXPECT_EQ(CGame::GetScore() - score, 2 * 10) << "each hit scores";
        m_player->m_missiles[0].active = 0;
        lower->Kill();
        upper->Kill();
        RunFrames(1);
    }
}

// What the player hears of play: each volley of shots once, every hit on an enemy, the enemy
// breaking apart, an item picked up and the craft going down.
TEST_F(CollisionTest, PlaySoundsEveryVolleyHitBreakPickUpAndLoss) {
    auto played = [](const char* name) {
        int count = 0;
        for (const SoundCall& c : RecordedSounds())
            count += c.call == "PlaySE" && c.path == std::string(".\\data\\sound\\") + name;
        return count;
    };
    ResetSoundRecorder();
    Hold({4});
    RunFrames(8);
    Hold({});
    EXPECT_EQ(played("shot.wav"), 2) << "two volleys of three shots";
    for (auto& stream : m_player->m_shots)
        for (PlayerShot& shot : stream) shot.active = 0;

    CEnemy* e = Spawn(1, 1, 4);
    AimShots(4, e);
    m_stage->CheckPlayerAttacks();
    ASSERT_EQ(e->m_state, ENEMY_BROKEN);
    EXPECT_EQ(played("chip.wav"), 4);
    EXPECT_EQ(played("bomb.wav"), 1) << "the enemy breaks apart";

    g_ItemList.push_back(new CStockItem(m_player->m_x, m_player->m_y + 1.0f, 0));
    m_stage->CollectItems();
    EXPECT_EQ(played("bonus.wav"), 1);

    BulletOnPlayer();
    m_stage->CheckBulletHits();
    EXPECT_EQ(played("bomb.wav"), 2) << "the craft goes down";
}

TEST_F(CollisionTest, TwoBulletsOnThePlayerCostOneLife) {
    BulletOnPlayer();
    BulletOnPlayer();
    m_stage->CheckBulletHits();
    EXPECT_EQ(m_player->m_lives, 2);
    EXPECT_EQ(m_player->m_state, PLAYER_DOWN);
    EXPECT_EQ(g_BulletList.size(), 2u);  // bullets fly on
    EXPECT_EQ(m_stage->GetState(), STAGE_PLAY);
}

// A bullet strikes within 0.2 of the player's hit point; one that passes a little farther off
// misses.
TEST_F(CollisionTest, ABulletStrikesOnlyWithinAFifthOfTheHitPoint) {
    const struct {
        float dx, dy;
        bool hit;
    } cases[] = {{0.15f, 0, true}, {0, -0.15f, true}, {0.25f, 0, false}, {0, 0.25f, false}};
    for (const auto& c : cases) {
        m_player->m_state = PLAYER_PLAY;
        CBullet* b = BulletOnPlayer();
        b->m_x += c.dx;
        b->m_y += c.dy;
        m_stage->CheckBulletHits();
        EXPECT_EQ(m_player->m_state == PLAYER_DOWN, c.hit) << c.dx << ", " << c.dy;
        b->m_x = 100;  // out of the way of the next case
    }
}

TEST_F(CollisionTest, EnemyContactCostsALifeAndLeavesTheEnemyAlone) {
    CEnemy* e = Spawn(1, 0, 0);
    m_player->m_x = e->m_x;
    m_player->m_y = e->m_y;
    m_stage->CheckEnemyContact();
    EXPECT_EQ(m_player->m_lives, 2);
    EXPECT_EQ(e->m_state, ENEMY_ALIVE);
}

TEST_F(CollisionTest, LastLifeLostStartsTheGameOver) {
    m_player->m_lives = 1;
    RunFrames(30);
    BulletOnPlayer();
    RunFrames(1);
    EXPECT_EQ(m_player->m_lives, 0);
    EXPECT_EQ(m_stage->GetState(), STAGE_GAMEOVER);
    EXPECT_EQ(m_stage->m_gameOverAge, 30);
    RunFrames(600);
    EXPECT_EQ(m_player->m_state, PLAYER_DOWN);  // never respawns
}

TEST_F(CollisionTest, GameOverSequenceEndsTheGame1326FramesAfterTheLoss) {
    CGame::SetScore(1234);
    m_player->m_lives = 1;
    BulletOnPlayer();
    RunFrames(1);
    ASSERT_EQ(m_stage->GetState(), STAGE_GAMEOVER);
    const auto captions = [] {
        int count = 0;
        for (CCharacter* c : CCharacterManager::CharacterList)
            count += dynamic_cast<CGameOverCaption*>(c) != nullptr;
        return count;
    };
    RunFrames(10);
    EXPECT_EQ(captions(), 1) << "GAME OVER shows";
    RunFrames(1315);
    EXPECT_EQ(captions(), 1) << "and stays to the end";
    EXPECT_EQ(m_stage->GetState(), STAGE_GAMEOVER);
    EXPECT_EQ(CGame::GetScore(), 1234);
    RunFrames(1);
    EXPECT_EQ(m_stage->GetState(), STAGE_GAMEOVER_END);
    EXPECT_EQ(CGame::GetScore(), 0);
}

// A player sent into a stage with no life left (as a stage cleared with the last life lost
// once did) is not taken below 0: the hit starts the game over.
TEST_F(CollisionTest, HitWithNoLifeLeftKeepsZeroAndStartsTheGameOver) {
    m_player->m_lives = 0;
    BulletOnPlayer();
    m_stage->CheckBulletHits();
    EXPECT_EQ(m_player->m_lives, 0);
    EXPECT_EQ(m_stage->GetState(), STAGE_GAMEOVER);
}

TEST_F(CollisionTest, RespawningOrDownPlayerCannotBeHit) {
    for (int state : {PLAYER_RESPAWN, PLAYER_DOWN, PLAYER_INTRO}) {
        m_player->m_state = state;
        BulletOnPlayer();
        m_stage->CheckBulletHits();
        EXPECT_EQ(m_player->m_lives, 3) << "state " << state;
    }
}

TEST_F(CollisionTest, WithHitChecksOffOnlyTheAttacksAndItemsCount) {
    g_HitCheck = 0;
    BulletOnPlayer();
    CEnemy* e = Spawn(1, 1, 4);
    AimShots(4, e);
    g_ItemList.push_back(new CStockItem(m_player->m_x, m_player->m_y + 1.0f, 0));
    RunFrames(1);
    EXPECT_EQ(m_player->m_lives, 3);
    EXPECT_EQ(e->m_state, ENEMY_BROKEN);
    EXPECT_EQ(g_MissileStock, 1);
}

// An item is picked up within 0.7 of the point 1.0 ahead of the craft; one out of reach stays in
// play until it has fallen below y = -1.
TEST_F(CollisionTest, ItemsArePickedUpWithinReachAndOtherwiseFallOutOfPlay) {
    const struct {
        float x, y;
        bool picked, kept;
    } cases[] = {
        {0.6f, -2, true, false},  // the craft stands at (0, -3)
        {0.8f, -2, false, false},
        {5, 0.5f, false, true},
        {5, -1.5f, false, false},
    };
    for (const auto& c : cases) {
        g_MissileStock = 0;
        g_ItemList.clear();
        CStockItem* item = new CStockItem(c.x, c.y, 0);
        g_ItemList.push_back(item);
        m_stage->CollectItems();
        EXPECT_EQ(g_MissileStock, c.picked ? 1 : 0) << c.x << ", " << c.y;
        EXPECT_EQ(g_ItemList.size(), c.kept ? 1u : 0u) << c.x << ", " << c.y;
        if (c.kept) item->Kill();
    }
    g_ItemList.clear();
}

TEST_F(CollisionTest, ItemPickUpAtAFullStockKeepsSixAndRemovesTheItem) {
    g_MissileStock = 6;
    CStockItem* far = new CStockItem(5, 5, 0);
    g_ItemList.push_back(far);
    g_ItemList.push_back(new CStockItem(m_player->m_x, m_player->m_y + 1.0f, 0));
    m_stage->CollectItems();
    EXPECT_EQ(g_MissileStock, 6);
    ASSERT_EQ(g_ItemList.size(), 1u);
    EXPECT_EQ(g_ItemList[0], far);
}

TEST_F(CollisionTest, FallenItemsWaitWhileThePlayerIsDown) {
    g_ItemList.push_back(new CStockItem(5, -1.5f, 0));
    m_player->m_state = PLAYER_DOWN;
    m_stage->CollectItems();
    EXPECT_EQ(g_ItemList.size(), 1u);
    m_player->m_state = PLAYER_RESPAWN;
    g_ItemList.push_back(new CStockItem(m_player->m_x, m_player->m_y + 1.0f, 0));
    m_stage->CollectItems();
    EXPECT_TRUE(g_ItemList.empty());
    EXPECT_EQ(g_MissileStock, 1);
}

TEST_F(CollisionTest, ItemsDeletedWithTheStageLeaveTheItemList) {
    g_ItemList.push_back(new CStockItem(5, 5, 0));
    g_ItemList.push_back(new CStockItem(-5, 5, 0));
    CCharacterManager().DeleteAll();
    EXPECT_TRUE(g_ItemList.empty());
}

}  // namespace
