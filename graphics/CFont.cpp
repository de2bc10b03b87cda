#include "graphics/CFont.h"

#include "d3d/d3dx8.h"
#include "framework/ThrowMessage.h"
#include "graphics/CDirectX8.h"
#include "graphics/ScreenQuad.h"

CFont g_Font;

namespace {

const char* const FONT_PATH = ".\\data\\graphics\\font.tga";
const float CELL_TEXELS = 32.0f;
const int CELLS_PER_ROW = 8;

}  // namespace

int CFont::Create() {
    m_texture = nullptr;
    if (FAILED(D3DXCreateTextureFromFileA(CDirectX8::s_device, FONT_PATH, &m_texture))) {
        m_texture = nullptr;
        ThrowMessage("FAILED CFont::CFont D3DXCreateTextureFromFile[%s]", FONT_PATH);
    }
    m_texture->GetLevelDesc(0, &m_desc);
    return 1;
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
    float width = static_cast<float>(m_desc.Width), height = static_cast<float>(m_desc.Height);
    float uLeft = column * CELL_TEXELS / width;
    float vTop = row * CELL_TEXELS / height;
    float uRight = uLeft + CELL_TEXELS / width;
    float vBottom = vTop + CELL_TEXELS / height;
    const ScreenVertex vertices[4] = {MakeScreenVertex(x, y, 0xFFFFFFFF, uLeft, vTop),
                                      MakeScreenVertex(x + size, y, 0xFFFFFFFF, uRight, vTop),
                                      MakeScreenVertex(x + size, y + size, 0xFFFFFFFF, uRight, vBottom),
                                      MakeScreenVertex(x, y + size, 0xFFFFFFFF, uLeft, vBottom)};
    DrawScreenQuad(vertices, m_texture, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    return 1;
}
