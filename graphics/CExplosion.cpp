#include "graphics/CExplosion.h"

#include "framework/DrawPriority.h"
#include "graphics/CCommonTexture.h"

CExplosion::CExplosion(float x, float y, float z) : m_x(x), m_y(y), m_z(z) {
    SetPriority(PRIORITY_EXPLOSION);
    SetLife(30);
}

// A square of half-size age in the plane of the explosion, cut from the upper right quarter of
// the common texture and added to the picture.
int CExplosion::Render() {
    const float a = static_cast<float>(m_age);
    const WorldVertex quad[4] = {
        {m_x - a, m_y + a, m_z, 0xFFFFFFFF, 0.5f, 0.0f},
        {m_x + a, m_y + a, m_z, 0xFFFFFFFF, 1.0f, 0.0f},
        {m_x + a, m_y - a, m_z, 0xFFFFFFFF, 1.0f, 0.5f},
        {m_x - a, m_y - a, m_z, 0xFFFFFFFF, 0.5f, 0.5f},
    };
    DrawQuad(quad);
    return 1;
}

void CExplosion::DrawQuad(const WorldVertex quad[4]) {
    SetWorldDrawing(WORLD_VERTEX_FVF, CCommonTexture::GetCommonTexture(), true, true);
    DrawWorldQuad(quad);
}
