// Where the explosions of a frame must be drawn so that the picture is the one they give drawn
// whole. An explosion adds its texels to the picture, and most of them are black, which adds
// nothing; but it tests and writes depth over its whole square, and the only draws after it that
// test depth are the explosions drawn after it (what follows them is drawn over everything). So
// each explosion is drawn inside its reach: the screen box of its lit texels, grown by the part of
// the reach of every explosion drawn after it that lies in its own square. At each pixel then the
// explosions drawn there are the first ones, in drawing order, of those whose squares cover it,
// exactly as drawn whole; the others had no lit texel there, and nothing drawn after them was.
#pragma once

#include <vector>

#include "graphics/ScreenBox.h"

struct ExplosionBoxes {
    RECT square;  // every pixel the whole quad may cover
    RECT lit;     // every pixel where it may add to the picture
};

// The reach of each explosion, given in the order they are drawn.
std::vector<RECT> FindExplosionReaches(const std::vector<ExplosionBoxes>& explosions);
