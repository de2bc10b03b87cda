#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "GameplayWorld.h"
#include "gameplay/CBoss.h"
#include "gameplay/CBullet.h"
#include "gameplay/CHomingMissile.h"
#include "gameplay/CPlayer.h"
#include "graphics/CBreakModel.h"

namespace {

class BossTest : public GameplayWorld {
  protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        m_player = MakePlayer(0, 0);
        m_boss = new CBoss(m_player, nullptr);
    }
    static size_t Count(bool homing) {
        size_t n = 0;
        // The cast gives null for a bullet that is no homing missile, so Count(true) and
        // Count(false) together make up the whole list.
        for (CBullet* b : g_BulletList) n += (dynamic_cast<CHomingMissile*>(b) != nullptr) == homing;
        return n;
    }

    CPlayer* m_player = nullptr;
    CBoss* m_boss = nullptr;
};

TEST_F(BossTest, GlidesInFromTheTopCentredAndStops) {
    EXPECT_FLOAT_EQ(m_boss->m_y, 8.0f);
    EXPECT_EQ(m_boss->m_x, 0.0f);
    EXPECT_FLOAT_EQ(m_boss->m_hp, 2000.0f);
    EXPECT_EQ(m_boss->m_scoreValue, 100000);
    EXPECT_EQ(m_boss->m_priority, 1001);
    RunFrames(60);
    EXPECT_NEAR(m_boss->m_y, 8.0f - 59 / 15.0f, 1e-5);
    // The boss has stopped at 8 - 59 / 15, about 4.067, and 200 more frames must not move it.
    RunFrames(200);
    EXPECT_NEAR(m_boss->m_y, 8.0f - 59 / 15.0f, 1e-5);
    EXPECT_EQ(m_boss->m_x, 0.0f);
}

// A stage reads the boss's models ahead; the boss still draws the random
// numbers of its break-apart pieces when it enters, as one that loads its own.
TEST_F(BossTest, ModelsReadAheadTakeTheirRandomNumbersWhenTheBossEnters) {
    std::srand(7);
    CBoss* loadsItsOwn = new CBoss(m_player, nullptr);
    const int afterOwn = std::rand();
    auto models = std::make_unique<CBreakModel>();
    CBoss::LoadModels(models.get());
    std::srand(7);
    CBoss* readAhead = new CBoss(m_player, std::move(models));
    EXPECT_EQ(std::rand(), afterOwn);
    EXPECT_EQ(readAhead->m_slot->model->m_vertices.size(), loadsItsOwn->m_slot->model->m_vertices.size());
    EXPECT_FALSE(readAhead->m_slot->model->m_axes.empty());
}

TEST_F(BossTest, FirstAttackStepFiresAnAimedAndAStraightBulletFromTheCentre) {
    RunFrames(60);
    EXPECT_TRUE(g_BulletList.empty());
    RunFrames(1);  // p = 0
    ASSERT_EQ(g_BulletList.size(), 2u);
    // The aimed bullet is added first, so the straight one is at index 1; it flies along +x.
    CBullet* straight = g_BulletList[1];
    EXPECT_EQ(straight->m_x, 0.0f);
    EXPECT_FLOAT_EQ(straight->m_vx, 0.05f);
    EXPECT_NEAR(straight->m_vy, 0.0f, 1e-7);
}

TEST_F(BossTest, AttackCycleOfBulletStreamsThenThreeMissileVolleysRepeats) {
    // One aimed bullet in 20 steps and one straight bullet in 4 make 400 / 20 + 400 / 4 = 120.
    RunFrames(60 + 400);  // p = 0 .. 399: 20 aimed and 100 straight bullets
    EXPECT_EQ(Count(false), 120u);
    EXPECT_EQ(Count(true), 0u);
    RunFrames(20);  // p = 400 .. 419 are quiet
    EXPECT_EQ(g_BulletList.size(), 120u);
    RunFrames(1);  // p = 420
    EXPECT_EQ(Count(true), 5u);
    RunFrames(60);
    EXPECT_EQ(Count(true), 10u);
    RunFrames(60);
    EXPECT_EQ(Count(true), 15u);
    // Steps 541 to 770 add no missile. The step that starts over leaves the age at 61, just past p
    // = 0, so the opening pair is not fired again and the next bullet comes at p = 4.
    RunFrames(770 - 540);  // through p = 770, which starts the cycle over
    EXPECT_EQ(Count(true), 15u);
    EXPECT_EQ(m_boss->m_age, 61);
    EXPECT_EQ(Count(false), 120u);
    RunFrames(3);  // p = 1, 2, 3: nothing; p = 4 next
    EXPECT_EQ(Count(false), 120u);
    RunFrames(1);
    EXPECT_EQ(Count(false), 121u);
}

TEST_F(BossTest, DestroyedBossStartsBreakingApartForTwoHundredAndOneFrames) {
    // Frame 100 is p = 39, so the boss is destroyed in the middle of its bullet streams.
    RunFrames(100);
    m_boss->Destroy();
    RunFrames(200);
    ASSERT_EQ(g_EnemyList.size(), 1u);
    RunFrames(1);
    EXPECT_TRUE(g_EnemyList.empty());
}

// A missile of the boss's volleys turns toward the point 0.5 ahead of the player from wherever it
// starts, on both sides.
TEST_F(BossTest, AHomingMissileClosesInOnThePlayer) {
    for (float side : {-1.0f, 1.0f}) {
        CHomingMissile* missile = new CHomingMissile(3 * side, 6, 0, m_player);
        RunFrames(30);
        EXPECT_LT(std::fabs(missile->m_x), 3) << side;
        EXPECT_LT(missile->m_y, 6) << side;
        missile->Kill();
    }
}

// A missile whose trail has left the screen is gone: it does not come back round for ever.
TEST_F(BossTest, AHomingMissileOffTheScreenIsGone) {
    new CHomingMissile(100, 6, 0, m_player);
    RunFrames(2, true);  // drawn once, then deleted
    EXPECT_EQ(Count(true), 0u);
}

}  // namespace
