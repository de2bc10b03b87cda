// Single characters from the font texture, drawn as screen-aligned squares.
// Glyph cells are 32 x 32 texels, eight to a row, starting with '0'.
#pragma once

#include "d3d/d3d8.h"

class CFont {
  public:
    // Loads ".\data\graphics\font.tga"; throws
    // "FAILED CFont::CFont D3DXCreateTextureFromFile[path]" when it cannot.
    int Create();
    int Release();
    // Character c with its top-left corner at screen pixel (x, y): 32 x 32
    // pixels, or 16 x 16 when small is nonzero. Call between
    // CDirectX8::BeginRender and EndRender.
    int Draw(float x, float y, char c, int small);

  private:
    IDirect3DTexture8* m_texture = nullptr;
    D3DSURFACE_DESC m_desc = {};
};

extern CFont g_Font;
