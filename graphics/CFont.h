// Single characters from the font texture, drawn as screen-aligned squares.
// Glyph cells are 32 x 32 texels, eight to a row, starting with '0'.
#pragma once

#include <vector>

#include "d3d/d3d8.h"
#include "graphics/ScreenBox.h"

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
    // The box of the cell's texels that are not clear, within the cell (0 .. 32 each way); empty
    // for a cell without ink.
    RECT InkedBox(int column, int row) const;

    IDirect3DTexture8* m_texture = nullptr;
    D3DSURFACE_DESC m_desc = {};
    std::vector<RECT> m_inked;  // per cell of the texture, row by row; empty: every cell is whole
};

extern CFont g_Font;
