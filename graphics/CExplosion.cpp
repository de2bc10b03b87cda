#include "graphics/CExplosion.h"

#include "d3d/d3dx8.h"
#include "graphics/CDirectX8.h"
#include "scenes/CGameCommon.h"

namespace {

struct WorldVertex {
    float x, y, z;
    D3DCOLOR color;
    float u, v;
};

const DWORD WORLD_VERTEX_FVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

}  // namespace

CExplosion::CExplosion(float x, float y, float z) : m_x(x), m_y(y), m_z(z) {
    SetPriority(2001);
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
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    IDirect3DDevice8* device = CDirectX8::s_device;
    device->SetVertexShader(WORLD_VERTEX_FVF);
    device->SetTexture(0, CGameCommon::GetCommonTexture());
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);  // hidden behind models in front of it
    device->SetTransform(D3DTS_WORLD, &identity);
    device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(WorldVertex));
    return 1;
}
