/*
 * Checks the short-lived screen effects: how dark the fades are at a given age, how many moves
 * each effect lives, and how sparks and stock items travel. Creating an effect puts it in the
 * shared character list, which MoveCharacters advances and TearDown empties. Brightness is
 * measured by rendering over white and reading a pixel back, while lifetimes and motion are
 * checked through moves alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "SceneTestSupport.h"
#include "graphics/CDirectX8.h"
#include "graphics/CExplosion.h"
#include "graphics/CFadeIn.h"
#include "graphics/CFadeOut.h"
#include "graphics/CHitSpark.h"
#include "graphics/CStockItem.h"
#include "graphics/ScreenQuad.h"

namespace {

class EffectsTest : public ::testing::Test {
  protected:
    void SetUp() override { StartSceneDevice(); }
    void TearDown() override { DeleteCharacters(); }

    // Draws the character at the given age over a white screen and reads the middle pixel back.
    static int GreyOverWhite(CCharacter* effect, int age) {
        // Setting the age directly gives the picture of that moment without running the moves
        // before it.
        effect->m_age = age;
        g_DirectX8.BeginRender();
        // Black with alpha a over white leaves about 255 - a, so one colour channel is enough to
        // read the alpha.
        DrawScreenFill(0xFFFFFFFF);
        effect->Render();
        g_DirectX8.EndRender();
        return ReadScreen().Green(320, 240);
    }

    // Moves until the character is gone; the number of moves it lived.
    static int MovesUntilDeleted() {
        int moves = 0;
        // The limit turns an effect that never ends into a failed comparison instead of an endless
        // loop.
        while (CountCharacters() > 0 && moves < 1000) {
            MoveCharacters();
            ++moves;
        }
        return moves;
    }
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
    // The cast gives both branches of the conditional a common pointer type.
    CCharacter* fade = c.fadeIn ? static_cast<CCharacter*>(new CFadeIn) : new CFadeOut;
    // A fade-in at age 62 has alpha 7, so the pixel should be 248; a difference of 1 is allowed
    // for rounding in the blend.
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
        // Function pointers delay the creation, so each effect is alone in the list while its
        // moves are counted.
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
        // Fixed seeds make the run repeatable, while fifty of them cover a range of directions and
        // speeds.
        srand(seed);
        CHitSpark* spark = new CHitSpark(1.0f, 2.0f, 3.0f);
        EXPECT_FLOAT_EQ(spark->m_y, 1.7f);
        EXPECT_FLOAT_EQ(spark->m_x, 1.0f);
        EXPECT_LE(spark->m_vy, 0.0f);
        const float speed =
            std::sqrt(spark->m_vx * spark->m_vx + spark->m_vy * spark->m_vy + spark->m_vz * spark->m_vz);
        // The speed must lie between 0.25 and 0.30; the factors 0.999 and 1.001 leave room for
        // float rounding.
        EXPECT_GE(speed, 0.25f * 0.999f);
        EXPECT_LE(speed, 0.25f * 1.2f * 1.001f);
        const float x = spark->m_x;
        MoveCharacters();
        EXPECT_FLOAT_EQ(spark->m_x, x + spark->m_vx);
        // Removes this spark before the next seed, so only one is in the list at a time.
        DeleteCharacters();
    }
}

TEST_F(EffectsTest, StockItemRisesSlowsAndFalls) {
    CStockItem* item = new CStockItem(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(item->m_priority, 4000);
    EXPECT_LE(std::fabs(item->m_vx), 1.0f / 30.0f);
    // With the sideways speed cleared, the later check on m_x shows that moving adds no drift of
    // its own.
    item->m_vx = 0.0f;
    int moves = 0;
    float highest = item->m_y;
    // Counts moves up to the top of the arc, where the upward speed is used up.
    while (item->m_vy > 0.0f) {
        MoveCharacters();
        ++moves;
        highest = std::max(highest, item->m_y);
    }
    EXPECT_EQ(moves, 41);
    EXPECT_FLOAT_EQ(item->m_x, 0.0f);
    // After 141 moves in all the item is below its starting height but still in the list.
    for (int k = 0; k < 100; ++k) MoveCharacters();
    EXPECT_LT(item->m_y, 0.0f);
    EXPECT_GT(highest, 0.8f);
    EXPECT_EQ(CountCharacters(), 1) << "only the item pass ends an item";
}

}  // namespace
