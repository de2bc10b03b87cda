#include "graphics/CExplosion.h"

#include <algorithm>

#include "d3d/d3d8ext.h"
#include "framework/DrawPriority.h"
#include "graphics/CCommonTexture.h"
#include "graphics/CDirectX8.h"
#include "graphics/ScreenDraw.h"

std::vector<const CExplosion*> CExplosion::s_explosions;
std::vector<RECT> CExplosion::s_reaches;

CExplosion::CExplosion(float x, float y, float z) : m_x(x), m_y(y), m_z(z) {
    SetPriority(PRIORITY_EXPLOSION);
    SetLife(30);
    s_explosions.push_back(this);
}

CExplosion::~CExplosion() { s_explosions.erase(std::find(s_explosions.begin(), s_explosions.end(), this)); }

// A square of half-size age in the plane of the explosion, cut from the upper right quarter of
// the common texture and added to the picture, only over its reach: elsewhere it would add
// nothing and hide nothing.
int CExplosion::Render() {
    const float a = static_cast<float>(m_age);
    const WorldVertex quad[4] = {
        {m_x - a, m_y + a, m_z, 0xFFFFFFFF, 0.5f, 0.0f},
        {m_x + a, m_y + a, m_z, 0xFFFFFFFF, 1.0f, 0.0f},
        {m_x + a, m_y - a, m_z, 0xFFFFFFFF, 1.0f, 0.5f},
        {m_x - a, m_y - a, m_z, 0xFFFFFFFF, 0.5f, 0.5f},
    };
    // The states are set even when nothing is drawn: the draws after it find them.
    SetWorldDrawing(WORLD_VERTEX_FVF, CCommonTexture::GetCommonTexture(), true, true);
    const RECT reach = Reach();
    if (IsEmptyBox(reach)) return 1;
    D3DSetScissorRect(CDirectX8::s_device, &reach);
    DrawWorldQuad(quad);
    D3DSetScissorRect(CDirectX8::s_device, nullptr);
    return 1;
}

void CExplosion::DrawQuad(const WorldVertex quad[4]) {
    SetWorldDrawing(WORLD_VERTEX_FVF, CCommonTexture::GetCommonTexture(), true, true);
    DrawWorldQuad(quad);
}

ExplosionBoxes CExplosion::ScreenBoxes() const {
    const float a = static_cast<float>(m_age);
    D3DSURFACE_DESC desc = {};
    IDirect3DTexture8* texture = CCommonTexture::GetCommonTexture();
    if (texture) texture->GetLevelDesc(0, &desc);
    const LONG width = static_cast<LONG>(desc.Width), height = static_cast<LONG>(desc.Height);
    const RECT lit = CCommonTexture::GetLitBox(RECT{width / 2, 0, width, height / 2});
    // Texel column c is at u = c / width, which runs from 0.5 on the left side to 1 on the
    // right; row r at v = r / height, from 0 at the top to 0.5 at the bottom.
    auto x = [&](LONG column) { return m_x - a + (static_cast<float>(column) / width - 0.5f) * 4.0f * a; };
    auto y = [&](LONG row) { return m_y + a - static_cast<float>(row) / height * 4.0f * a; };
    ExplosionBoxes boxes;
    boxes.square = ScreenBoxOfWorldRect(m_x - a, m_y + a, m_x + a, m_y - a, m_z);
    boxes.lit = IsEmptyBox(lit)
                    ? lit
                    : ScreenBoxOfWorldRect(x(lit.left), y(lit.top), x(lit.right), y(lit.bottom), m_z);
    return boxes;
}

// The first explosion drawn in a frame is the oldest: it finds the reaches of them all, which the
// others then look up.
RECT CExplosion::Reach() const {
    if (this == s_explosions.front()) {
        std::vector<ExplosionBoxes> boxes;
        for (const CExplosion* explosion : s_explosions) boxes.push_back(explosion->ScreenBoxes());
        s_reaches = FindExplosionReaches(boxes);
    }
    const size_t self = std::find(s_explosions.begin(), s_explosions.end(), this) - s_explosions.begin();
    return s_reaches[self];
}
