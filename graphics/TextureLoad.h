// Textures of pictures the program can go on without.
#pragma once

#include "d3d/d3d8.h"

// Creates the texture from the image file at `path`. When it cannot, the
// text made from `failureFormat` (a message text whose "%s" takes the path)
// is shown at once, for the file's first failure only, and the texture is a
// clear one-texel stand-in: whatever is drawn from it leaves the picture as
// it was, and its owner releases it as it would the picture. 1 when loaded,
// else 0.
int LoadTextureOrReport(const char* path, IDirect3DTexture8** texture, const char* failureFormat);

// True when every texel of the texture is opaque (alpha 255); false when it cannot be read.
bool IsOpaqueTexture(IDirect3DTexture8* texture);
