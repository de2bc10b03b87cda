#include "graphics/CD3DSprite.h"

#include <cmath>
#include <new>

#include "d3d/d3dx8.h"
#include "framework/MessageText.h"
#include "framework/ThrowMessage.h"
#include "graphics/CDirectX8.h"
#include "graphics/ScreenQuad.h"

namespace {

// Sets a render state only when it differs from the device's current value.
void ChangeRenderState(IDirect3DDevice8* device, D3DRENDERSTATETYPE state, DWORD value) {
    // A failed read counts as a difference, so the state is then set without knowing the old
    // value.
    DWORD current = 0;
    if (FAILED(device->GetRenderState(state, &current)) || current != value)
        device->SetRenderState(state, value);
}

void ChangeStageState(IDirect3DDevice8* device, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    DWORD current = 0;
    if (FAILED(device->GetTextureStageState(0, type, &current)) || current != value)
        device->SetTextureStageState(0, type, value);
}

}  // namespace

CD3DSprite::~CD3DSprite() { Release(); }

int CD3DSprite::ReadDescription() {
    m_texture->GetLevelDesc(0, &m_desc);
    m_rect = RECT{0, 0, static_cast<LONG>(m_desc.Width), static_cast<LONG>(m_desc.Height)};
    return 1;
}

// A texture the sprite already owns is released first rather than leaked.
int CD3DSprite::Create(const char* path) {
    Release();
    m_texture = nullptr;
    m_shared = 0;
    if (FAILED(D3DXCreateTextureFromFileA(CDirectX8::s_device, path, &m_texture))) {
        m_texture = nullptr;
        ThrowMessage("FAILED CD3DSprite::Create D3DXCreateTextureFromFile[%s]", path);
    }
    return ReadDescription();
}

int CD3DSprite::TryCreate(const char* path) {
    try {
        return Create(path);
    } catch (const char* text) {
        ShowMessageTextOnce(path, text);
        return 0;
    } catch (const std::bad_alloc&) {
        ShowMessageTextOnce(path, MessageText("FAILED CD3DSprite::Create out of memory[%s]", path));
        return 0;
    }
}

int CD3DSprite::SetTexture(IDirect3DTexture8* texture) {
    m_texture = texture;
    m_shared = 1;
    // Null is accepted: the old size and rectangle stay, and Draw shows nothing.
    if (!m_texture) return 1;
    return ReadDescription();
}

int CD3DSprite::SetRect(int left, int top, int right, int bottom) {
    m_rect = RECT{left, top, right, bottom};
    return 1;
}

int CD3DSprite::SetPosition(float x, float y) {
    m_x = x;
    m_y = y;
    return 1;
}

int CD3DSprite::SetScale(float sx, float sy) {
    m_scaleX = sx;
    m_scaleY = sy;
    return 1;
}

int CD3DSprite::SetRotation(float cx, float cy, float angle) {
    m_centerX = cx;
    m_centerY = cy;
    m_angle = angle;
    return 1;
}

int CD3DSprite::SetBlend(DWORD src, DWORD dest) {
    m_srcBlend = src;
    m_destBlend = dest;
    return 1;
}

int CD3DSprite::Draw() {
    IDirect3DDevice8* device = CDirectX8::s_device;
    if (!m_texture || !device) return 1;
    float w = static_cast<float>(m_rect.right - m_rect.left);
    float h = static_cast<float>(m_rect.bottom - m_rect.top);
    // Corners relative to the pivot, scaled, then turned about it.
    float pivotX = m_x + m_scaleX * m_centerX, pivotY = m_y + m_scaleY * m_centerY;
    float left = -m_scaleX * m_centerX, right = m_scaleX * (w - m_centerX);
    float top = -m_scaleY * m_centerY, bottom = m_scaleY * (h - m_centerY);
    float c = std::cos(m_angle), s = std::sin(m_angle);
    auto corner = [&](float dx, float dy, float u, float v) {
        return MakeScreenVertex(pivotX + dx * c - dy * s, pivotY + dx * s + dy * c, 0xFFFFFFFF, u, v);
    };
    float texW = static_cast<float>(m_desc.Width), texH = static_cast<float>(m_desc.Height);
    float uLeft = m_rect.left / texW, uRight = m_rect.right / texW;
    float vTop = m_rect.top / texH, vBottom = m_rect.bottom / texH;
    const ScreenVertex vertices[4] = {corner(left, top, uLeft, vTop), corner(right, top, uRight, vTop),
                                      corner(right, bottom, uRight, vBottom),
                                      corner(left, bottom, uLeft, vBottom)};
    ChangeRenderState(device, D3DRS_ALPHABLENDENABLE, TRUE);
    ChangeRenderState(device, D3DRS_SRCBLEND, m_srcBlend);
    ChangeRenderState(device, D3DRS_DESTBLEND, m_destBlend);
    ChangeStageState(device, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    ChangeStageState(device, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    ChangeStageState(device, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    ChangeStageState(device, D3DTSS_COLOROP, D3DTOP_MODULATE);
    ChangeStageState(device, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    ChangeStageState(device, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    DrawScreenQuad(vertices, m_texture);
    return 1;
}

int CD3DSprite::Release() {
    if (m_texture && !m_shared) {
        m_texture->Release();
        m_texture = nullptr;
    }
    return 1;
}
