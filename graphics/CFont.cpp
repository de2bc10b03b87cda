#include "graphics/CFont.h"

#include <cmath>

#include "d3d/d3dx8.h"
#include "framework/ThrowMessage.h"
#include "graphics/CDirectX8.h"
#include "graphics/ScreenQuad.h"
#include "graphics/TexelBox.h"

CFont g_Font;

namespace {

const char* const FONT_PATH = ".\\data\\graphics\\font.tga";
const int CELLS_PER_ROW = 8;
const LONG CELL = 32;

}  // namespace

int CFont::Create() {
    m_texture = nullptr;
    if (FAILED(D3DXCreateTextureFromFileA(CDirectX8::s_device, FONT_PATH, &m_texture))) {
        m_texture = nullptr;
        ThrowMessage("FAILED CFont::CFont D3DXCreateTextureFromFile[%s]", FONT_PATH);
    }
    m_texture->GetLevelDesc(0, &m_desc);
    m_inked.clear();
    if (m_desc.Width != CELL * CELLS_PER_ROW || m_desc.Height % CELL != 0) return 1;
    for (LONG top = 0; top < static_cast<LONG>(m_desc.Height); top += CELL)
        for (LONG left = 0; left < static_cast<LONG>(m_desc.Width); left += CELL) {
            const RECT box = FindTexelBox(m_texture, RECT{left, top, left + CELL, top + CELL}, 0xFF000000);
            m_inked.push_back(IsEmptyBox(box)
                                  ? box
                                  : RECT{box.left - left, box.top - top, box.right - left, box.bottom - top});
        }
    return 1;
}

RECT CFont::InkedBox(int column, int row) const {
    if (m_inked.empty()) return RECT{0, 0, CELL, CELL};
    const int rows = static_cast<int>(m_inked.size()) / CELLS_PER_ROW;
    // Texture coordinates wrap a cell outside the texture onto one inside it.
    return m_inked[Wrapped(row, rows) * CELLS_PER_ROW + Wrapped(column, CELLS_PER_ROW)];
}

int CFont::Release() {
    if (m_texture) m_texture->Release();
    m_texture = nullptr;
    return 1;
}

int CFont::Draw(float x, float y, char c, int small) {
    if (!CDirectX8::s_device || !m_texture) return 1;
    float size = small ? 16.0f : 32.0f;
    // Characters below '0' give negative cells, which the texture wraps.
    int index = static_cast<signed char>(c) - '0';
    int column = index % CELLS_PER_ROW;
    int row = index / CELLS_PER_ROW;
    // At a whole pixel a full-size cell lays its texels one to a pixel, each pixel sampling a
    // texel's centre; its clear texels change nothing, so only the inked ones are drawn (none
    // for a cell without ink).
    RECT part = {0, 0, CELL, CELL};
    if (!small && x == std::floor(x) && y == std::floor(y)) part = InkedBox(column, row);
    const float scale = size / CELL;
    const float left = x + part.left * scale, top = y + part.top * scale;
    const float right = x + part.right * scale, bottom = y + part.bottom * scale;
    float width = static_cast<float>(m_desc.Width), height = static_cast<float>(m_desc.Height);
    float uLeft = static_cast<float>(column * CELL + part.left) / width;
    float vTop = static_cast<float>(row * CELL + part.top) / height;
    float uRight = static_cast<float>(column * CELL + part.right) / width;
    float vBottom = static_cast<float>(row * CELL + part.bottom) / height;
    const ScreenVertex vertices[4] = {MakeScreenVertex(left, top, 0xFFFFFFFF, uLeft, vTop),
                                      MakeScreenVertex(right, top, 0xFFFFFFFF, uRight, vTop),
                                      MakeScreenVertex(right, bottom, 0xFFFFFFFF, uRight, vBottom),
                                      MakeScreenVertex(left, bottom, 0xFFFFFFFF, uLeft, vBottom)};
    DrawScreenQuad(vertices, m_texture, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    return 1;
}
