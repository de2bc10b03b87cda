#include <cmath>
#include <string>

#include "GameplayWorld.h"
#include "framework/CInput.h"
#include "gameplay/CPlayer.h"
#include "graphics/CDirectX8.h"

namespace {

const int R = BUTTON_RIGHT, L = BUTTON_LEFT, U = BUTTON_UP, D = BUTTON_DOWN, SHOT = BUTTON_SHOT,
          MISSILE = BUTTON_MISSILE;

struct SteerCase {
    // The list only refers to its values. They live as long as the case table because the table is
    // brace-initialised in place; a list assigned from a temporary would dangle.
    std::initializer_list<int> held;
    float dx, dy;
};

class PlayerTest : public GameplayWorld {};

TEST_F(PlayerTest, SteeringTableMovesOneStepPerFrame) {
    // A diagonal moves 0.063 on each axis, about 0.088 divided by the square root of 2, so the
    // speed stays nearly the same in all eight directions. An opposite pair stops the craft on
    // both axes, even with a third button held.
    const SteerCase cases[] = {
        {{U}, 0, 0.088f},  {{U, R}, 0.063f, 0.063f},
        {{R}, 0.088f, 0},  {{D, R}, 0.063f, -0.063f},
        {{D}, 0, -0.088f}, {{D, L}, -0.063f, -0.063f},
        {{L}, -0.088f, 0}, {{U, L}, -0.063f, 0.063f},
        {{}, 0, 0},        {{U, D}, 0, 0},
        {{U, D, R}, 0, 0}, {{L, R}, 0, 0},
        {{L, R, U}, 0, 0},
    };
    for (const SteerCase& c : cases) {
        CPlayer* player = MakePlayer(1, 1);
        Hold(c.held);
        RunFrames(1);
        EXPECT_NEAR(player->m_x, 1 + c.dx, 1e-3) << "case dx " << c.dx << " dy " << c.dy;
        EXPECT_NEAR(player->m_y, 1 + c.dy, 1e-3) << "case dx " << c.dx << " dy " << c.dy;
        // Kill is followed by a move pass before the next case makes its own craft.
        player->Kill();
        RunFrames(1);
    }
}

// Held against an edge or into a corner, the craft's projected centre stands exactly on the
// limits, through the near planes of both stages, and stays there when the buttons are let go.
// Pushed against one edge, it keeps its place along that edge.
TEST_F(PlayerTest, ScreenClampHoldsTheCraftExactlyOnTheEdges) {
    const float NONE = -1;
    const struct {
        std::initializer_list<int> held;
        float startX, startY;
        float x, y;  // the screen limits reached, NONE where the axis is free
    } cases[] = {
        {{R}, 0, 1, 630, NONE}, {{L}, 0, -0.5f, 10, NONE}, {{U}, -1.5f, 0, NONE, 40},
        {{D}, 2, 0, NONE, 440}, {{L, D}, 0, 0, 10, 440},   {{R, U}, 0, 0, 630, 40},
    };
    for (float nearPlane : {2.0f, 0.5f}) {
        g_DirectX8.SetProjection(CAMERA_FOV_Y, nearPlane, 500.0f);
        for (const auto& c : cases) {
            CPlayer* player = MakePlayer(c.startX, c.startY);
            Hold(c.held);
            RunFrames(300);
            const float heldX = player->m_x, heldY = player->m_y;
            Hold({});
            RunFrames(10);
            const std::string where = "near plane " + std::to_string(nearPlane) + ", limits " +
                                      std::to_string(c.x) + " " + std::to_string(c.y);
            for (const char* when : {"held", "released"}) {
                const D3DXVECTOR3 s =
                    when[0] == 'h' ? Screen(heldX, heldY) : Screen(player->m_x, player->m_y);
                if (c.x != NONE) {
                    EXPECT_NEAR(s.x, c.x, 0.01f) << when << ", " << where;
                }
                if (c.y != NONE) {
                    EXPECT_NEAR(s.y, c.y, 0.01f) << when << ", " << where;
                }
            }
            // The world point may move by at most a hundredth of a pixel.
            EXPECT_NEAR(player->m_x, heldX, 1e-4f) << where;
            EXPECT_NEAR(player->m_y, heldY, 1e-4f) << where;
            if (c.x == NONE) {
                EXPECT_NEAR(player->m_x, c.startX, 1e-4f) << "no drift along the edge, " << where;
            }
            if (c.y == NONE) {
                EXPECT_NEAR(player->m_y, c.startY, 1e-4f) << "no drift along the edge, " << where;
            }
            player->Kill();
            RunFrames(1);
        }
    }
}

// Once it has flown back in, a blinking craft is steered and kept on the screen like any other.
TEST_F(PlayerTest, ARespawningCraftStaysOnTheScreenOnceItHasFlownIn) {
    CPlayer* player = MakePlayer(0, 0);
    player->m_state = PLAYER_RESPAWN;
    player->m_age = 91;
    Hold({R});
    RunFrames(150);
    ASSERT_EQ(player->m_state, PLAYER_RESPAWN);
    EXPECT_NEAR(Screen(player->m_x, player->m_y).x, 630, 0.01f);
}

TEST_F(PlayerTest, BankTiltsThenRollsAfterFiftyFramesAndLevelsOut) {
    CPlayer* player = MakePlayer(0, 0);
    Hold({R});
    RunFrames(13);
    EXPECT_FLOAT_EQ(player->m_bank, -0.9f);  // 13 x 0.07 passes 0.9
    RunFrames(37);
    EXPECT_FLOAT_EQ(player->m_bank, -0.9f);
    EXPECT_EQ(g_RollTimer, 50);
    RunFrames(1);  // the roll turns 0.22 a frame
    EXPECT_NEAR(player->m_bank, -0.9f - 0.22f, 1e-5);
    // That makes 11 roll steps: -0.9 - 11 x 0.22 = -3.32, just past half a turn (-3.14).
    RunFrames(10);
    float midRoll = player->m_bank;
    EXPECT_LT(midRoll, -D3DX_PI);
    // Released in the middle of the roll it finishes to upright at 0.05 a frame.
    Hold({});
    RunFrames(1);
    EXPECT_NEAR(player->m_bank, midRoll - 0.05f, 1e-5);
    EXPECT_EQ(g_RollTimer, 0);
    // From -3.37 to a full turn at -6.28 takes 59 steps of 0.05, so 80 frames are enough. The bank
    // then has to be exactly 0, not -6.28 or a small remainder.
    RunFrames(80);
    EXPECT_EQ(player->m_bank, 0.0f);
}

// Let go after an ordinary tilt either way, the craft levels out by 0.05 a frame and never
// tilts further or rolls round.
TEST_F(PlayerTest, AfterAPlainTiltTheCraftLevelsOutStraightAway) {
    for (int held : {R, L}) {
        CPlayer* player = MakePlayer(0, 0);
        Hold({held});
        RunFrames(8);  // 8 x 0.07, short of the full tilt
        const float tilt = player->m_bank;
        EXPECT_NEAR(std::fabs(tilt), 0.56f, 1e-5) << held;
        Hold({});
        for (int frame = 1; frame <= 12; ++frame) {
            RunFrames(1);
            const float expected = std::fabs(tilt) - 0.05f * frame;
            EXPECT_NEAR(std::fabs(player->m_bank), expected > 0 ? expected : 0, 1e-5)
                << "held " << held << ", frame " << frame << " after letting go";
            EXPECT_LE(player->m_bank * tilt, tilt * tilt) << "never further over";
        }
        EXPECT_EQ(player->m_bank, 0.0f) << held;
        player->Kill();
        RunFrames(1);
    }
}

TEST_F(PlayerTest, HeldRollCompletesAFullTurnAndStartsOver) {
    CPlayer* player = MakePlayer(0, 0);
    Hold({L});
    RunFrames(50);
    EXPECT_FLOAT_EQ(player->m_bank, 0.9f);
    int frames = 0;
    do {
        // The timer stands at 50 here and reads 1 again only when the roll starts over; the limit
        // of 100 ends the loop if it never does.
        RunFrames(1);
        frames++;
    } while (g_RollTimer != 1 && frames < 100);
    // After 24 steps the bank is 6.18, short of a full turn (6.283); the 25th makes 6.4, which
    // wraps to about 0.117.
    EXPECT_EQ(frames, 25);  // from 0.9 past a full turn at 0.22 a frame
    EXPECT_NEAR(player->m_bank, 0.9f + 25 * 0.22f - 2 * D3DX_PI, 1e-4);
}

TEST_F(PlayerTest, ShotVolleysLeaveEveryFourFramesWithFiveShotsPerStream) {
    CPlayer* player = MakePlayer(0, 0);
    g_ShotTimer = 1;  // the next multiple of 4 comes in the fourth frame
    Hold({SHOT});
    RunFrames(3);
    EXPECT_EQ(player->m_shots[0][0].active, 0);
    RunFrames(1);
    for (int s = 0; s < 3; s++) EXPECT_EQ(player->m_shots[s][0].active, 1) << "stream " << s;
    // The side streams start 0.2 out and have already taken one outward step of 0.03 in the frame
    // that fires them.
    EXPECT_NEAR(player->m_shots[1][0].x, -0.2f - 0.03f, 1e-5);
    EXPECT_NEAR(player->m_shots[2][0].x, 0.2f + 0.03f, 1e-5);
    EXPECT_NEAR(player->m_shots[0][0].y, 0.4f, 1e-4);
    RunFrames(4);
    EXPECT_EQ(player->m_shots[0][1].active, 1);
    EXPECT_EQ(player->m_shots[0][2].active, 0);
    // However long the button is held, no stream has more than five shots in flight.
    for (int i = 0; i < 200; i++) {
        RunFrames(1);
        for (int s = 0; s < 3; s++) {
            int active = 0;
            // The flag is 0 or 1, so the sum is the number of shots in flight.
            for (const PlayerShot& shot : player->m_shots[s]) active += shot.active;
            ASSERT_LE(active, 5);
        }
    }
}

TEST_F(PlayerTest, ShotsLeaveAtTheTopOfTheScreen) {
    CPlayer* player = MakePlayer(0, 0);
    // Zero counts as a multiple of 4, so the volley leaves in the very first frame and the button
    // can be let go at once.
    g_ShotTimer = 0;
    Hold({SHOT});
    RunFrames(1);
    Hold({});
    // With the button released the slot isn't filled again, so the reference still gives the
    // shot's last position after it goes inactive.
    const PlayerShot& shot = player->m_shots[0][0];
    int frames = 1;
    while (shot.active && frames < 500) {
        RunFrames(1);
        frames++;
    }
    EXPECT_LT(frames, 500);
    EXPECT_LT(Screen(shot.x, shot.y).y, 0.0f);
}

TEST_F(PlayerTest, MissilesLeaveAsLongAsStockLastsAndCurveForward) {
    CPlayer* player = MakePlayer(1, 0);
    g_MissileStock = 2;
    Hold({MISSILE});
    RunFrames(1);
    // One frame launches a missile for each unit of stock, here a mirrored pair, instead of one
    // per press.
    EXPECT_EQ(g_MissileStock, 0);
    EXPECT_EQ(player->m_missiles[0].active, 1);
    EXPECT_EQ(player->m_missiles[1].active, 1);
    EXPECT_EQ(player->m_missiles[2].active, 0);
    // First move: v += a, then p += v.
    EXPECT_NEAR(player->m_missiles[0].x, 1 + 0.09f, 1e-5);
    EXPECT_NEAR(player->m_missiles[0].y, -0.08f, 1e-5);
    EXPECT_NEAR(player->m_missiles[1].x, 1 - 0.09f, 1e-5);
    Hold({});
    int frames = 1;
    // The missile first moves backwards, to y -0.08, then turns and goes inactive beyond y 8. The
    // count includes the launch frame.
    while (player->m_missiles[0].active && frames < 200) {
        RunFrames(1);
        frames++;
    }
    EXPECT_GT(player->m_missiles[0].y, 8.0f);
    EXPECT_EQ(frames, 34);
}

TEST_F(PlayerTest, MissileButtonWorksWhileTheCraftIsDown) {
    CPlayer* player = MakePlayer(0, 0);
    // The craft is down before the button is pressed, yet a single frame still spends all six.
    player->Explode();
    g_MissileStock = 6;
    Hold({MISSILE});
    RunFrames(1);
    EXPECT_EQ(g_MissileStock, 0);
    for (const PlayerMissile& m : player->m_missiles) EXPECT_EQ(m.active, 1);
}

TEST_F(PlayerTest, BreakApartThenRespawnBlinkingWhileLivesRemain) {
    CPlayer* player = MakePlayer(2, 1);
    player->m_lives = 2;
    Hold({SHOT});
    RunFrames(8);
    player->Explode();
    // Checked before any frame runs: Explode itself must clear the shots in flight.
    for (const auto& stream : player->m_shots) {
        for (const PlayerShot& shot : stream) EXPECT_EQ(shot.active, 0);
    }
    EXPECT_EQ(player->m_state, PLAYER_DOWN);
    RunFrames(121);
    EXPECT_EQ(player->m_state, PLAYER_DOWN);
    RunFrames(1);  // the break-apart has run more than 120 frames
    EXPECT_EQ(player->m_state, PLAYER_RESPAWN);
    EXPECT_NEAR(player->m_y, -2.0f, 1e-5);
    EXPECT_EQ(player->m_age, 1);
    RunFrames(45);
    EXPECT_NEAR(player->m_y, 0.02f * 45 - 2.0f, 1e-5);
    EXPECT_NEAR(player->m_x, 2.0f, 1e-5);  // x stays where the craft was lost
    // Age was 1 at the switch and 46 after 45 more frames, so this brings it to 302 with the craft
    // still respawning; the next move hands over control.
    RunFrames(302 - 46);
    EXPECT_EQ(player->m_state, PLAYER_RESPAWN);
    RunFrames(1);  // at age 302
    EXPECT_EQ(player->m_state, PLAYER_PLAY);
}

TEST_F(PlayerTest, WithNoLivesLeftTheCraftStaysDown) {
    CPlayer* player = MakePlayer(0, 0);
    player->m_lives = 0;
    player->Explode();
    // With a life left the craft would return after 122 frames, so 600 leaves ample room for an
    // unwanted respawn to show.
    RunFrames(600);
    EXPECT_EQ(player->m_state, PLAYER_DOWN);
}

}  // namespace
