// The common texture atlas of the running stage: the game controller loads and releases it, and
// the effects, the player's shots and the lives panel draw their quads from it.
#pragma once

#include "d3d/d3d8.h"

class CCommonTexture {
  public:
    // Does not release a texture loaded before; the caller releases first.
    static int SetCommonTexture(const char* path);
    static IDirect3DTexture8* GetCommonTexture();
    static int ReleaseCommonTexture();

  protected:
    static IDirect3DTexture8* s_commonTexture;
};
