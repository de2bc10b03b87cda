/*
 * Draws one frame of a small world per test and checks the brightness of chosen pixels in the
 * presented picture. Constructing an object is enough to get it drawn, because DrawFrame renders
 * whatever is on the live-object list.
 */
#include "GameplayWorld.h"
#include "gameplay/CAimedBullet.h"
#include "gameplay/CBullet.h"
#include "gameplay/CPlayer.h"
#include "gameplay/CStockDisplay.h"

namespace {

class GameplayDrawTest : public GameplayWorld {};

TEST_F(GameplayDrawTest, StockIconsRunAlongTheBottomLeft) {
    new CStockDisplay(3);
    TestPicture screen = DrawFrame();
    ASSERT_EQ(screen.width, 640);
    // Icons stand 32 pixels apart from x 25, so 25, 57 and 89 are lit and a fourth place at 121
    // stays black.
    for (int j = 0; j < 3; j++) EXPECT_GT(screen.Brightness(25 + 32 * j, 445), 40) << "icon " << j;
    EXPECT_EQ(screen.Brightness(25 + 32 * 3, 445), 0);
    EXPECT_EQ(screen.Brightness(25, 400), 0);
}

TEST_F(GameplayDrawTest, AimedBulletIsDrawnWhereItProjectsAndEndsOffScreen) {
    CPlayer* player = MakePlayer(0, -1);
    player->Kill();
    CAimedBullet* onScreen = new CAimedBullet(1, 2, 0, player);
    CAimedBullet* offScreen = new CAimedBullet(40, 2, 0, player);
    D3DXVECTOR3 s = Screen(onScreen->m_x, onScreen->m_y);
    TestPicture screen = DrawFrame();
    EXPECT_GT(screen.Brightness(static_cast<int>(s.x), static_cast<int>(s.y)), 40);
    // No move pass has run yet, so life is already 0 by the end of the draw. Read it before
    // RunFrames, whose move pass takes this bullet off the list.
    EXPECT_EQ(offScreen->m_life, 0);
    EXPECT_NE(onScreen->m_life, 0);
    RunFrames(1);
    EXPECT_EQ(g_BulletList.size(), 1u);
}

TEST_F(GameplayDrawTest, PlayerShotsAreDrawnAheadOfTheCraft) {
    CPlayer* player = MakePlayer(0, 0);
    player->m_shots[0][0] = PlayerShot{0, 2, 0, 1};
    D3DXVECTOR3 s = Screen(0, 2.4f);  // the middle of the shot's quad
    TestPicture screen = DrawFrame();
    EXPECT_GT(screen.Brightness(static_cast<int>(s.x), static_cast<int>(s.y)), 40);
    EXPECT_EQ(screen.Brightness(static_cast<int>(s.x) + 60, static_cast<int>(s.y)), 0);
}

}  // namespace
