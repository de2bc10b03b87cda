// Where a texture holds texels that a draw would show.
#pragma once

#include "d3d/d3d8.h"
#include "graphics/ScreenBox.h"

// The smallest box of texels within area that holds every texel of level 0 with a bit of mask set
// (a texel read as 0xAARRGGBB); empty when there is none. The area may reach past the texture's
// sides: its texels wrap round, as a draw would sample them. The whole area when the texture
// cannot be read.
RECT FindTexelBox(IDirect3DTexture8* texture, const RECT& area, DWORD mask);

// value taken round into 0 .. size - 1, as texture coordinates wrap round a texture's side.
LONG Wrapped(LONG value, LONG size);
