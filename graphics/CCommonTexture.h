// The common texture atlas of the running stage: the game controller loads and releases it, and
// the effects, the player's shots and the lives panel draw their quads from it.
#pragma once

#include <utility>
#include <vector>

#include "d3d/d3d8.h"
#include "graphics/ScreenBox.h"

class CCommonTexture {
  public:
    // Does not release a texture loaded before; the caller releases first.
    static int SetCommonTexture(const char* path);
    static IDirect3DTexture8* GetCommonTexture();
    static int ReleaseCommonTexture();
    // The box of the atlas's texels in area (texels) that are not all zero, where the one-texel
    // ring round the area counts as its rim: a draw over the area may sample it at its edges.
    // Measured once for each atlas loaded; empty for the clear stand-in.
    static RECT GetLitBox(const RECT& area);

  protected:
    static IDirect3DTexture8* s_commonTexture;

  private:
    static std::vector<std::pair<RECT, RECT>> s_litBoxes;  // area, lit box
};
