// The effects: the fades' alpha by age, the lives and draw priorities of fades, sparks and
// explosions, and how hit sparks and stock items fly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "DeviceTestWindow.h"
#include "TestScreen.h"
#include "framework/CCharacterManager.h"
#include "graphics/CCommonTexture.h"
#include "graphics/CDirectX8.h"
#include "graphics/CExplosion.h"
#include "graphics/CFadeIn.h"
#include "graphics/CFadeOut.h"
#include "graphics/CHitSpark.h"
#include "graphics/CStockItem.h"
#include "graphics/EffectWarmUp.h"
#include "graphics/ScreenQuad.h"
#include "graphics/WorldQuad.h"

namespace {

class EffectsTest : public DeviceTestWindow {
  protected:
    void TearDown() override {
        m_characters.DeleteAll();
        DeviceTestWindow::TearDown();
    }

    // Draws the character at the given age over a white screen and reads the middle pixel back.
    static int GreyOverWhite(CCharacter* effect, int age) {
        effect->m_age = age;
        g_DirectX8.BeginRender();
        DrawScreenFill(0xFFFFFFFF);
        effect->Render();
        g_DirectX8.EndRender();
        return ReadPresentedScreen().Green(320, 240);
    }

    // Moves until the character is gone; the number of moves it lived.
    int MovesUntilDeleted() {
        int moves = 0;
        while (!CCharacterManager::CharacterList.empty() && moves < 1000) {
            m_characters.MoveAll();
            ++moves;
        }
        return moves;
    }

    CCharacterManager m_characters;
};

struct FadeCase {
    bool fadeIn;
    int age;
    int alpha;
};

void PrintTo(const FadeCase& c, std::ostream* out) {
    *out << (c.fadeIn ? "fade-in" : "fade-out") << " at age " << c.age;
}

class FadeAlphaTest : public EffectsTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeAlphaTest, BlackWithTheAlphaOfItsAge) {
    const FadeCase c = GetParam();
    CCharacter* fade = c.fadeIn ? static_cast<CCharacter*>(new CFadeIn) : new CFadeOut;
    EXPECT_NEAR(GreyOverWhite(fade, c.age), 255 - c.alpha, 1);
}

INSTANTIATE_TEST_SUITE_P(Ages, FadeAlphaTest,
                         ::testing::Values(FadeCase{true, 0, 255}, FadeCase{true, 1, 251},
                                           FadeCase{true, 62, 7}, FadeCase{false, 0, 0},
                                           FadeCase{false, 60, 120}, FadeCase{false, 126, 252}),
                         [](const ::testing::TestParamInfo<FadeCase>& param) {
                             return std::string(param.param.fadeIn ? "In" : "Out") + "Age" +
                                    std::to_string(param.param.age);
                         });

TEST_F(EffectsTest, LivesAndPriorities) {
    struct Case {
        CCharacter* (*make)();
        int priority;
        int moves;
    };
    const Case cases[] = {
        {[]() -> CCharacter* { return new CFadeIn; }, 10000, 63},
        {[]() -> CCharacter* { return new CFadeOut; }, 10000, 127},
        {[]() -> CCharacter* { return new CHitSpark(0.0f, 0.0f, 0.0f); }, 2000, 10},
        {[]() -> CCharacter* { return new CExplosion(0.0f, 0.0f, 0.0f); }, 2001, 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.make()->m_priority, c.priority);
        EXPECT_EQ(MovesUntilDeleted(), c.moves);
    }
}

TEST_F(EffectsTest, HitSparkStartsBelowTheHitAndNeverRises) {
    for (unsigned seed = 1; seed <= 50; ++seed) {
        srand(seed);
        CHitSpark* spark = new CHitSpark(1.0f, 2.0f, 3.0f);
        EXPECT_FLOAT_EQ(spark->m_y, 1.7f);
        EXPECT_FLOAT_EQ(spark->m_x, 1.0f);
        EXPECT_LE(spark->m_vy, 0.0f);
        const float speed =
            std::sqrt(spark->m_vx * spark->m_vx + spark->m_vy * spark->m_vy + spark->m_vz * spark->m_vz);
        EXPECT_GE(speed, 0.25f * 0.999f);
        EXPECT_LE(speed, 0.25f * 1.2f * 1.001f);
        const float x = spark->m_x;
        m_characters.MoveAll();
        EXPECT_FLOAT_EQ(spark->m_x, x + spark->m_vx);
        m_characters.DeleteAll();
    }
}

TEST_F(EffectsTest, StockItemRisesSlowsAndFalls) {
    CStockItem* item = new CStockItem(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(item->m_priority, 4000);
    EXPECT_LE(std::fabs(item->m_vx), 1.0f / 30.0f);
    item->m_vx = 0.0f;
    int moves = 0;
    float highest = item->m_y;
    while (item->m_vy > 0.0f) {
        m_characters.MoveAll();
        ++moves;
        highest = std::max(highest, item->m_y);
    }
    EXPECT_EQ(moves, 41);
    EXPECT_FLOAT_EQ(item->m_x, 0.0f);
    for (int k = 0; k < 100; ++k) m_characters.MoveAll();
    EXPECT_LT(item->m_y, 0.0f);
    EXPECT_GT(highest, 0.8f);
    EXPECT_EQ(CCharacterManager::CharacterList.size(), 1u) << "only the item pass ends an item";
}

TEST_F(EffectsTest, WarmUpChangesNoPixelAndPutsTheStatesBack) {
    ASSERT_EQ(CCommonTexture::SetCommonTexture(".\\data\\graphics\\st1common.tga"), 1);
    // The warm-up's point, the world origin, in the middle of the picture.
    g_DirectX8.SetView(0, 0, -5, 0, 0, 0, 0, 1, 0);
    g_DirectX8.SetProjection(0.7853982f, 1.0f, 100.0f);
    g_DirectX8.BeginRender();
    DrawScreenFill(0xFF406080);
    g_DirectX8.EndRender();
    const TestPicture before = ReadPresentedScreen();

    IDirect3DDevice8* device = CDirectX8::s_device;
    const struct {
        D3DRENDERSTATETYPE state;
        DWORD value;
    } states[] = {{D3DRS_SRCBLEND, D3DBLEND_DESTCOLOR},
                  {D3DRS_DESTBLEND, D3DBLEND_ZERO},
                  {D3DRS_LIGHTING, TRUE},
                  {D3DRS_ZENABLE, D3DZB_TRUE}};
    for (const auto& s : states) device->SetRenderState(s.state, s.value);
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, 1.0f, 2.0f, 3.0f);
    device->SetTransform(D3DTS_WORLD, &world);

    WarmUpEffects();
    // Shows the picture being drawn, which the warm-up drew on.
    device->BeginScene();
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
    const TestPicture after = ReadPresentedScreen();
    CCommonTexture::ReleaseCommonTexture();

    ASSERT_TRUE(before.Loaded());
    EXPECT_TRUE(after.rgb == before.rgb);
    for (const auto& s : states) {
        DWORD value = 0;
        device->GetRenderState(s.state, &value);
        EXPECT_EQ(value, s.value) << "render state " << s.state;
    }
    D3DXMATRIX kept;
    device->GetTransform(D3DTS_WORLD, &kept);
    EXPECT_TRUE(kept == world);
}

// A stage's explosions drawn each over its reach give the picture of the same explosions drawn
// whole, with fewer pixels shaded: young and old ones, overlapping in the player's plane and in
// front of it and behind it, over a picture that is not flat.
TEST_F(EffectsTest, ExplosionsDrawnOverTheirReachGiveThePictureOfWholeQuads) {
    ASSERT_EQ(CCommonTexture::SetCommonTexture(".\\data\\graphics\\st1common.tga"), 1);
    g_DirectX8.SetView(0, -2, -6.5f, 0, 2, 0, 0, 1, 0);
    g_DirectX8.SetProjection(0.7853982f, 2.0f, 500.0f);
    struct Case {
        float x, y, z;
        int age;
    };
    // Made oldest first, as in play.
    const Case cases[] = {{1, 8, 0, 29},       {-2, 6, 0.5f, 14}, {0.5f, 2, 0, 9},  {2, 4, 1, 6},
                          {-0.5f, 3.5f, 0, 4}, {1, 1, -1, 3},     {-1.5f, 3, 0, 2}, {0, 2, 0, 0}};
    std::vector<CExplosion*> explosions;
    for (const Case& c : cases) {
        explosions.push_back(new CExplosion(c.x, c.y, c.z));
        explosions.back()->m_age = c.age;
    }
    IDirect3DDevice8* device = CDirectX8::s_device;
    auto frame = [&](bool whole) {
        uint64_t fragments = 0;
        D3DTakeShadedFragments(device, &fragments);
        g_DirectX8.BeginRender();
        const ScreenVertex backdrop[4] = {
            MakeScreenVertex(0, 0, 0xFF102030, 0, 0), MakeScreenVertex(640, 0, 0xFF805020, 0, 0),
            MakeScreenVertex(640, 480, 0xFF204080, 0, 0), MakeScreenVertex(0, 480, 0xFF600060, 0, 0)};
        DrawScreenQuad(backdrop, nullptr, D3DBLEND_ONE, D3DBLEND_ZERO);
        for (CExplosion* e : explosions) {
            const float a = static_cast<float>(e->m_age);
            const WorldVertex quad[4] = {{e->m_x - a, e->m_y + a, e->m_z, 0xFFFFFFFF, 0.5f, 0.0f},
                                         {e->m_x + a, e->m_y + a, e->m_z, 0xFFFFFFFF, 1.0f, 0.0f},
                                         {e->m_x + a, e->m_y - a, e->m_z, 0xFFFFFFFF, 1.0f, 0.5f},
                                         {e->m_x - a, e->m_y - a, e->m_z, 0xFFFFFFFF, 0.5f, 0.5f}};
            if (whole)
                CExplosion::DrawQuad(quad);
            else
                e->Render();
        }
        g_DirectX8.EndRender();
        D3DTakeShadedFragments(device, &fragments);
        return std::make_pair(ReadPresentedScreen(), fragments);
    };
    const auto [wholePicture, wholeFragments] = frame(true);
    const auto [reachedPicture, reachedFragments] = frame(false);
    CCommonTexture::ReleaseCommonTexture();
    ASSERT_TRUE(wholePicture.Loaded());
    EXPECT_TRUE(reachedPicture.rgb == wholePicture.rgb);
    EXPECT_LT(reachedFragments, wholeFragments);
}

}  // namespace
