#include <algorithm>
#include <cmath>

#include "GameplayWorld.h"
#include "gameplay/CAimedBullet.h"
#include "gameplay/CBullet.h"
#include "gameplay/CEnemy.h"
#include "gameplay/CHomingMissile.h"
#include "gameplay/CPlayer.h"
#include "gameplay/CStraightBullet.h"
#include "gameplay/EnemyFactory.h"
#include "graphics/CBreakModel.h"
#include "scenes/CGame.h"

namespace {

class EnemyKindsTest : public GameplayWorld {
  protected:
    void SetUp() override {
        GameplayWorld::SetUp();
        m_player = MakePlayer(0, 0);
    }
    CEnemy* Spawn(int kind, float x, float y, float z) {
        EnemyModelSlot* slot = g_Game.FindFreeEnemySlot();
        // EXPECT_NE reports a full slot table but does not stop the test, so the return guards
        // against the null slot itself.
        EXPECT_NE(slot, nullptr);
        return slot ? CreateOrdinaryEnemy(kind, slot, x, y, z, m_player) : nullptr;
    }
    // Ends every enemy and bullet; the player stays.
    static void ClearField() {
        // Enemies go before bullets: in the other order a last shot fired by a dying enemy would
        // be counted in the next case.
        for (CEnemy* e : g_EnemyList) e->Kill();
        RunFrames(1);  // a killed enemy still takes its last step, which may fire
        for (CBullet* b : g_BulletList) b->Kill();
        RunFrames(1);
    }
    static bool Alive(CEnemy* e) {
        // Compares pointers without following them, so it may be asked about an enemy that is
        // already deleted. A broken enemy counts as alive until its pieces are done.
        for (CEnemy* live : g_EnemyList) {
            if (live == e) return true;
        }
        return false;
    }

    CPlayer* m_player = nullptr;
};

// Where each kind is after ten frames: the constructor's step and the first
// move both run at age 0, so ten frames are eleven steps.
struct MotionCase {
    int kind;
    float x, y, z;
    // The position expected after ten frames.
    float ex, ey, ez;
};

TEST_F(EnemyKindsTest, EachKindMovesByItsRule) {
    // Kind 1 makes 11 steps of 0.05, from 8 to 7.45. Kind 4 slows down: its step is 0.002 times 60
    // less the age, and age 0 counts twice, so the sum is 615 and y ends at 8 - 1.23 = 6.77.
    const MotionCase cases[] = {
        {0, 0, -4, 5, 0, -4 + 11 * 0.2f, 5},
        {1, 0, 8, 0, 0, 8 - 11 * 0.05f, 0},
        {2, -6, -2, 0, -6 + 11 * 0.04f, -2 + 11 * 0.05f, 0},
        {3, 6, -2, 0, 6 - 11 * 0.04f, -2 + 11 * 0.05f, 0},
        {4, 0, 8, 0, 0, 8 - 0.002f * (60 + 60 + 59 + 58 + 57 + 56 + 55 + 54 + 53 + 52 + 51), 0},
        {5, -5, 6, 0, -5 + 1.1f, 6 - 11 * 0.15f + 0.004f * 55, 0},
        {6, 5, 6, 0, 5 - 1.1f, 6 - 11 * 0.15f + 0.004f * 55, 0},
        {7, 0, 5, 20, 0, 5, 0.1f * (120 - 9)},
        {8, 0, -2, 0, 0, -2 + 1.1f, -2},
        {9, 0, 8, 0, -11 * 0.03f - 0.001f * 66, 8 - 1.1f, 0},
        {10, 0, 8, 0, 11 * 0.03f + 0.001f * 66, 8 - 1.1f, 0},
        {11, -5, 5, 0, -5 + 11 * 0.05f, 5, 0},
        {12, 5, 5, 0, 5 - 11 * 0.05f, 5, 0},
    };
    for (const MotionCase& c : cases) {
        CEnemy* e = Spawn(c.kind, c.x, c.y, c.z);
        RunFrames(10);
        EXPECT_NEAR(e->m_x, c.ex, 1e-4) << "kind " << c.kind;
        EXPECT_NEAR(e->m_y, c.ey, 1e-4) << "kind " << c.kind;
        EXPECT_NEAR(e->m_z, c.ez, 1e-4) << "kind " << c.kind;
        e->Kill();
        RunFrames(1);
    }
}

// When each kind has left the play area; kinds 7 and 8 never leave.
struct LeaveCase {
    int kind;
    float x, y, z;
    // Both count frames from the spawn. A goneAt of -1 means that the enemy is not expected to
    // leave.
    int stillThereAt, goneAt;
};

TEST_F(EnemyKindsTest, EachKindLeavesByItsRule) {
    const LeaveCase cases[] = {
        {0, 0, -4, 5, 110, 130}, {1, 0, 8, 0, 190, 210},   {2, -6, -2, 0, 190, 210}, {3, 6, -2, 0, 190, 210},
        {4, 0, 8, 0, 150, 250},  {5, -5, 6, 0, 60, 120},   {6, 5, 6, 0, 60, 120},    {9, 0, 8, 0, 90, 110},
        {10, 0, 8, 0, 90, 110},  {11, -5, 5, 0, 390, 410}, {12, 5, 5, 0, 390, 410},  {7, 0, 5, 20, 1000, -1},
        {8, 0, -2, 0, 1000, -1},
    };
    for (const LeaveCase& c : cases) {
        CEnemy* e = Spawn(c.kind, c.x, c.y, c.z);
        RunFrames(c.stillThereAt);
        EXPECT_TRUE(Alive(e)) << "kind " << c.kind;
        if (c.goneAt > 0) {
            // Runs the difference alone, so the total since the spawn comes to goneAt: for kind 0,
            // 110 frames and then 20 more.
            RunFrames(c.goneAt - c.stillThereAt);
            EXPECT_FALSE(Alive(e)) << "kind " << c.kind;
        }
        ClearField();
    }
}

// How many bullets a kind has fired after a number of frames.
struct FireCase {
    int kind;
    float x, y, z;
    int frames;
    // All bullets since the spawn, including those from the constructor's step.
    size_t bullets;
};

TEST_F(EnemyKindsTest, EachKindFiresByItsRule) {
    // Frame n runs age n - 1. Kind 5 has two bullets after one frame, since the constructor and
    // the first move both fire at age 0, and the third comes at age 20, in frame 21. Kind 8 fires
    // pairs at ages 200 and 300.
    const FireCase cases[] = {
        {5, -5, 6, 0, 1, 2},   {5, -5, 6, 0, 20, 2},  {5, -5, 6, 0, 21, 3},  // twice at age 0
        {4, 0, 8, 0, 70, 0},   {4, 0, 8, 0, 71, 1},   {4, 0, 8, 0, 150, 1},  {7, 0, 5, 20, 155, 0},
        {7, 0, 5, 20, 156, 1}, {7, 0, 5, 20, 161, 2}, {8, 0, -2, 0, 200, 0}, {8, 0, -2, 0, 201, 2},
        {8, 0, -2, 0, 301, 4}, {11, -5, 5, 0, 1, 2},  {11, -5, 5, 0, 31, 3}, {12, 5, 5, 0, 31, 3},
        {0, 0, -4, 5, 100, 0}, {1, 0, 8, 0, 100, 0},  {9, 0, 8, 0, 50, 0},
    };
    for (const FireCase& c : cases) {
        Spawn(c.kind, c.x, c.y, c.z);
        RunFrames(c.frames);
        EXPECT_EQ(g_BulletList.size(), c.bullets) << "kind " << c.kind << " after " << c.frames;
        ClearField();
    }
}

TEST_F(EnemyKindsTest, SpinnerSpraysItsFirstShotAtMinusHalfARadian) {
    Spawn(7, 0, 5, 20);
    // Frame 156 is the one in which this kind fires first, so the list holds that shot alone.
    RunFrames(156);
    ASSERT_EQ(g_BulletList.size(), 1u);
    // At speed 0.05 the shot has vx of about 0.0439 and vy of about -0.0240.
    EXPECT_NEAR(g_BulletList[0]->m_vx, 0.05f * cosf(-0.5f), 1e-6);
    EXPECT_NEAR(g_BulletList[0]->m_vy, 0.05f * sinf(-0.5f), 1e-6);
}

TEST_F(EnemyKindsTest, WeaverReversesAtEveryHitAndCrosserDoesNot) {
    CEnemy* weaver = Spawn(11, 0, 5, 0);
    CEnemy* crosser = Spawn(12, 0, 4, 0);
    // A change in hit points is what the weaver takes for a hit, so setting the field is enough to
    // turn it from +0.05 to -0.05 a frame. The crosser was already going left and keeps on.
    weaver->m_hp = 7;
    crosser->m_hp = 7;
    float wx = weaver->m_x, cx = crosser->m_x;
    RunFrames(1);
    EXPECT_NEAR(weaver->m_x, wx - 0.05f, 1e-5);
    EXPECT_NEAR(crosser->m_x, cx - 0.05f, 1e-5);
    weaver->m_hp = 6;
    RunFrames(1);
    // The second hit turns it again, and one step right brings it back to where it started.
    EXPECT_NEAR(weaver->m_x, wx, 1e-5);
}

TEST_F(EnemyKindsTest, CurverFiresOnePartingShotWhenDestroyed) {
    CEnemy* e = Spawn(9, 0, 5, 0);
    // This kind fires nothing while it lives, so the one bullet comes from its destruction and
    // must not repeat during the break-up.
    e->Destroy();
    RunFrames(1);
    EXPECT_EQ(g_BulletList.size(), 1u);
    RunFrames(20);
    EXPECT_EQ(g_BulletList.size(), 1u);
}

TEST_F(EnemyKindsTest, DestroyedEnemyBreaksApartForAHundredAndOneFramesThenFreesItsSlot) {
    CEnemy* e = Spawn(1, 0, 5, 0);
    EnemyModelSlot* slot = e->m_slot;
    EXPECT_EQ(slot->inUse, 1);
    e->Destroy();
    EXPECT_EQ(e->m_state, ENEMY_BROKEN);
    RunFrames(100);
    EXPECT_TRUE(Alive(e));
    EXPECT_EQ(slot->model->m_breakCount, 100);
    EXPECT_GT(slot->model->m_broken->m_position.z, e->m_z + 1) << "the pieces sink away from the viewer";
    RunFrames(1);
    EXPECT_FALSE(Alive(e));
    EXPECT_EQ(slot->inUse, 0);
}

TEST_F(EnemyKindsTest, AimedBulletFliesTowardThePlayerWithinTheSpread) {
    m_player->m_x = 0;
    m_player->m_y = 0;
    const float toPlayer = atan2f(-4.0f, -3.0f);
    // The angle is random within the spread, so one bullet would prove little.
    for (int i = 0; i < 20; i++) {
        CAimedBullet* bullet = new CAimedBullet(3, 4, 0, m_player);
        float angle = atan2f(bullet->m_vy, bullet->m_vx);
        EXPECT_NEAR(std::hypot(bullet->m_vx, bullet->m_vy), 1 / 15.0f, 1e-6);
        // The remainder brings the difference into -pi to pi, so two nearly equal angles on either
        // side of the wrap do not look a full turn apart. The direction to the player is about
        // -2.214, which allows -2.464 to -1.964.
        EXPECT_LE(std::fabs(remainderf(angle - toPlayer, 2 * D3DX_PI)), 0.25f + 1e-5);
        bullet->Kill();
    }
}

TEST_F(EnemyKindsTest, HomingMissileSwingsAroundThePlayer) {
    CHomingMissile* missile = new CHomingMissile(0, 6, 0, m_player);
    float closest = 100;
    bool passedBelow = false;
    for (int i = 0; i < 300; i++) {
        RunFrames(1);
        // Measured from the point 0.5 ahead of the player, who stays at the origin.
        closest = std::min(closest, std::hypot(missile->m_x, missile->m_y - 0.5f));
        passedBelow = passedBelow || missile->m_y < 0.5f;
    }
    EXPECT_LT(closest, 0.5f);
    EXPECT_TRUE(passedBelow);
    EXPECT_EQ(g_BulletList.size(), 1u);  // nothing but its drawing ends it
}

}  // namespace
