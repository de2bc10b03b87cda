#include "graphics/ExplosionReach.h"

std::vector<RECT> FindExplosionReaches(const std::vector<ExplosionBoxes>& explosions) {
    std::vector<RECT> reaches(explosions.size());
    // From the last drawn back: the reaches of the later ones are known when an earlier one's is found.
    for (size_t i = explosions.size(); i-- > 0;) {
        const ExplosionBoxes& e = explosions[i];
        RECT reach = IntersectBoxes(e.lit, e.square);
        for (size_t later = i + 1; later < explosions.size(); ++later)
            reach = BoundBoxes(reach, IntersectBoxes(reaches[later], e.square));
        reaches[i] = reach;
    }
    return reaches;
}
