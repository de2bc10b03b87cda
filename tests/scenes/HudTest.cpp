#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "graphics/CDirectX8.h"
#include "graphics/CFont.h"
#include "scenes/CLivesPanel.h"
#include "scenes/CScorePanel.h"
#include "scenes/CStageCaption.h"

namespace {

std::string Digits(int value) {
    char digits[8];
    CScorePanel::FormatDigits(value, digits);
    // The length is passed because eight digits fill the buffer and leave no room for a
    // terminator.
    return std::string(digits, 8);
}

TEST(ScorePanelTest, EightDigitsWithLeadingZeros) {
    EXPECT_EQ(Digits(0), "00000000");
    EXPECT_EQ(Digits(1500), "00001500");
    EXPECT_EQ(Digits(12345), "00012345");
    EXPECT_EQ(Digits(99999999), "99999999");
    // From 10^8 on the first character runs past '9' in the font's order.
    EXPECT_EQ(Digits(100000000), ":0000000");
    // The first character is '0' plus the count of ten-millions: 12 gives '<', and 25 in the next
    // case gives 'I'.
    EXPECT_EQ(Digits(123456789), "<3456789");
    EXPECT_EQ(Digits(250000000), "I0000000");
}

class HudTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StartSceneDevice();
        DeleteCharacters();
    }
    void TearDown() override { DeleteCharacters(); }

    // Glyphs drawn one by one along a line, `spacing` pixels apart.
    static void DrawRun(float left, float top, float spacing, const std::string& text) {
        for (size_t k = 0; k < text.size(); ++k) g_Font.Draw(left + spacing * k, top, text[k], 0);
    }
    // The pixels of the line of large glyphs from `top` down.
    static std::vector<unsigned char> Line(const TestPicture& screen, int top) {
        return std::vector<unsigned char>(screen.rgb.begin() + top * 640 * 3,
                                          screen.rgb.begin() + (top + 32) * 640 * 3);
    }
};

// The player reads "SC:" and the score's eight digits, 20 pixels apart, at the left, and "HI:" with
// the high score at the right.
TEST_F(HudTextTest, ScoreAndHighScoreStandAfterTheirLabels) {
    CScorePanel* panel = new CScorePanel;
    EXPECT_EQ(panel->m_priority, 5000);
    panel->SetScores(12345678, 87654321);
    DrawCharacters();
    const TestPicture shown = ReadScreen();
    ASSERT_EQ(shown.width, 640);
    DeleteCharacters();
    g_DirectX8.BeginRender();
    DrawRun(30, 20, 25, "SC:");
    DrawRun(100, 20, 20, "12345678");
    DrawRun(390, 20, 25, "HI:");
    DrawRun(460, 20, 20, "87654321");
    g_DirectX8.EndRender();
    const TestPicture expected = ReadScreen();
    ASSERT_GT(expected.LitPixels(100, 20, 260, 52), 0) << "the font is there";
    EXPECT_TRUE(Line(shown, 20) == Line(expected, 20));
}

// "STAGE" and the stage's number stand in the middle of the screen for 150 frames.
TEST_F(HudTextTest, TheStageCaptionNamesTheStageForTwoAndAHalfSeconds) {
    new CStageCaption(2);
    DrawCharacters();
    const TestPicture shown = ReadScreen();
    ASSERT_EQ(shown.width, 640);
    g_DirectX8.BeginRender();
    DrawRun(250, 210, 25, "STAGE2");
    g_DirectX8.EndRender();
    EXPECT_TRUE(Line(shown, 210) == Line(ReadScreen(), 210));
    for (int frame = 0; frame < 149; ++frame) MoveCharacters();
    EXPECT_EQ(CountCharacters(), 1);
    MoveCharacters();
    EXPECT_EQ(CountCharacters(), 0);
}

class LivesPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StartSceneDevice();
        ASSERT_EQ(
            CDirectX8::s_device->CreateTexture(256, 256, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &m_texture),
            D3D_OK);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(m_texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        // Rows are filled one at a time because the pitch may be larger than 256 * 4 bytes.
        for (int y = 0; y < 256; ++y)
            std::memset(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, 0xFF, 256 * 4);
        m_texture->UnlockRect(0);
    }
    void TearDown() override {
        // The characters go first, while the texture given to the panel still exists.
        DeleteCharacters();
        m_texture->Release();
    }

    // Whether the middle of the icon place i (0 rightmost) is lit.
    static bool IconAt(const TestPicture& screen, int i) {
        // Places 0, 1 and 2 are probed at x = 609, 561 and 513.
        return screen.Green(586 - 48 * i + 23, 453) > 200;
    }

    IDirect3DTexture8* m_texture = nullptr;
};

TEST_F(LivesPanelTest, IconsStandFromTheRightEdgeLeftwards) {
    CLivesPanel* panel = new CLivesPanel(m_texture);
    EXPECT_EQ(panel->m_priority, 5000);
    panel->m_age = 18;  // upright
    panel->SetLives(3);
    DrawCharacters();
    TestPicture screen = ReadScreen();
    EXPECT_TRUE(IconAt(screen, 0));
    EXPECT_TRUE(IconAt(screen, 1));
    EXPECT_TRUE(IconAt(screen, 2));
    EXPECT_FALSE(IconAt(screen, 3));
    // Icon 1 covers x 538 to 584 and icon 0 starts at 586, so column 585 is the gap between them.
    EXPECT_LT(screen.Green(585, 453), 50) << "47 wide, 48 apart";

    panel->SetLives(2);
    DrawCharacters();
    screen = ReadScreen();
    EXPECT_TRUE(IconAt(screen, 1));
    EXPECT_FALSE(IconAt(screen, 2)) << "the leftmost icon goes";

    panel->SetLives(0);
    DrawCharacters();
    EXPECT_FALSE(IconAt(ReadScreen(), 0));
}

TEST_F(LivesPanelTest, IconsTiltForEighteenFramesOfEvery36) {
    CLivesPanel* panel = new CLivesPanel(m_texture);
    // One life is enough here, as the corner probed below belongs to the rightmost icon.
    panel->SetLives(1);
    // Upright the icon's top-left corner is lit; tilted by -30 degrees about its centre it is not.
    for (int age : {0, 17, 36}) {
        // Ages 0 and 17 are the two ends of the tilted half, and 36 shows that the cycle starts
        // again.
        panel->m_age = age;
        DrawCharacters();
        EXPECT_LT(ReadScreen().Green(588, 432), 50) << "age " << age;
    }
    for (int age : {18, 35}) {
        panel->m_age = age;
        DrawCharacters();
        EXPECT_GT(ReadScreen().Green(588, 432), 200) << "age " << age;
    }
}

}  // namespace
