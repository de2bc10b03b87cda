// Rectangles of screen pixels or texels: left and top included, right and bottom excluded; a box
// whose right is not past its left, or whose bottom is not below its top, is empty.
#pragma once

#include "win/windows.h"

bool IsEmptyBox(const RECT& box);
// The pixels in both boxes.
RECT IntersectBoxes(const RECT& a, const RECT& b);
// The smallest box that holds both; an empty box adds nothing.
RECT BoundBoxes(const RECT& a, const RECT& b);
bool SameBoxes(const RECT& a, const RECT& b);
