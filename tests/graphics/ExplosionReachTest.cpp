// Where each of a frame's explosions is drawn: its lit box, grown by the reaches of the
// explosions drawn after it inside its own square.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "graphics/ExplosionReach.h"

namespace {

bool Holds(const RECT& outer, const RECT& inner) {
    return IsEmptyBox(inner) || (outer.left <= inner.left && outer.top <= inner.top &&
                                 outer.right >= inner.right && outer.bottom >= inner.bottom);
}

struct ReachCase {
    const char* name;
    std::vector<ExplosionBoxes> explosions;  // in drawing order
    std::vector<RECT> reaches;
};

TEST(ExplosionReachTest, EachReachHoldsItsLitBoxAndWhatTheLaterOnesReachInItsSquare) {
    const ReachCase cases[] = {
        {"alone: its lit box, cut to its square",
         {{{0, 0, 100, 100}, {40, 40, 120, 60}}},
         {{40, 40, 100, 60}}},
        {"apart: nothing grows",
         {{{0, 0, 50, 50}, {10, 10, 20, 20}}, {{60, 60, 90, 90}, {70, 70, 80, 80}}},
         {{10, 10, 20, 20}, {70, 70, 80, 80}}},
        {"a later one inside the first's square grows the first",
         {{{0, 0, 100, 100}, {40, 40, 60, 60}}, {{50, 50, 150, 150}, {90, 90, 110, 110}}},
         {{40, 40, 100, 100}, {90, 90, 110, 110}}},
        {"an earlier one never grows a later one",
         {{{50, 50, 150, 150}, {90, 90, 110, 110}}, {{0, 0, 100, 100}, {40, 40, 60, 60}}},
         {{50, 50, 110, 110}, {40, 40, 60, 60}}},
        {"a chain: the last grows the middle's box into the first's square",
         {{{0, 0, 60, 60}, {0, 0, 10, 10}},
          {{10, 40, 100, 100}, {20, 90, 30, 100}},
          {{80, 40, 120, 60}, {90, 45, 100, 55}}},
         {{0, 0, 60, 60}, {20, 45, 100, 100}, {90, 45, 100, 55}}},
        {"nothing lit: only what later ones reach",
         {{{0, 0, 100, 100}, {0, 0, 0, 0}}, {{90, 90, 200, 200}, {95, 95, 150, 150}}},
         {{95, 95, 100, 100}, {95, 95, 150, 150}}},
    };
    for (const ReachCase& c : cases) {
        const std::vector<RECT> reaches = FindExplosionReaches(c.explosions);
        ASSERT_EQ(reaches.size(), c.reaches.size()) << c.name;
        for (size_t i = 0; i < reaches.size(); ++i)
            EXPECT_TRUE(SameBoxes(reaches[i], c.reaches[i]) ||
                        (IsEmptyBox(reaches[i]) && IsEmptyBox(c.reaches[i])))
                << c.name << ": explosion " << i << " reaches " << reaches[i].left << "," << reaches[i].top
                << " " << reaches[i].right << "," << reaches[i].bottom;
    }
}

// What makes the picture the same: wherever a later explosion is drawn inside an earlier one's
// square, the earlier one is drawn too; and every lit pixel is drawn.
TEST(ExplosionReachTest, RandomFramesKeepWhatMakesThePictureTheSame) {
    std::srand(7);
    auto box = [](int size) {
        const LONG left = std::rand() % 640, top = std::rand() % 480;
        return RECT{left, top, left + 1 + std::rand() % size, top + 1 + std::rand() % size};
    };
    for (int frame = 0; frame < 300; ++frame) {
        std::vector<ExplosionBoxes> explosions(1 + std::rand() % 8);
        for (ExplosionBoxes& e : explosions) {
            e.square = box(400);
            const RECT lit = box(200);
            e.lit = std::rand() % 4 ? lit : RECT{0, 0, 0, 0};
        }
        const std::vector<RECT> reaches = FindExplosionReaches(explosions);
        for (size_t i = 0; i < explosions.size(); ++i) {
            EXPECT_TRUE(Holds(reaches[i], IntersectBoxes(explosions[i].lit, explosions[i].square)));
            EXPECT_TRUE(Holds(explosions[i].square, reaches[i]));
            for (size_t later = i + 1; later < explosions.size(); ++later)
                EXPECT_TRUE(Holds(reaches[i], IntersectBoxes(reaches[later], explosions[i].square)))
                    << "frame " << frame << ", explosions " << i << " and " << later;
        }
    }
}

}  // namespace
