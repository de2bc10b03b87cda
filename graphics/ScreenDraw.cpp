#include "graphics/ScreenDraw.h"

#include "graphics/CCommonTexture.h"
#include "graphics/CDirectX8.h"

namespace {

const D3DVIEWPORT8 FULL_VIEWPORT = {0, 0, 640, 480, 0.0f, 1.0f};

void SetIdentityWorld(IDirect3DDevice8* device) {
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device->SetTransform(D3DTS_WORLD, &identity);
}

}  // namespace

D3DXVECTOR3 ProjectToScreen(float x, float y, float z) {
    D3DXVECTOR3 world(x, y, z), screen;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    D3DXVec3Project(&screen, &world, &FULL_VIEWPORT, &CDirectX8::s_projection, &CDirectX8::s_view, &identity);
    return screen;
}

D3DXVECTOR3 UnprojectFromScreen(const D3DXVECTOR3& screen) {
    D3DXVECTOR3 world(0, 0, 0);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    D3DXVec3Unproject(&world, &screen, &FULL_VIEWPORT, &CDirectX8::s_projection, &CDirectX8::s_view,
                      &identity);
    return world;
}

D3DXVECTOR3 UnprojectToPlane(float x, float y, float z) {
    // The pixel's line of sight, from the near to the far plane, meets the plane once.
    const D3DXVECTOR3 nearPoint = UnprojectFromScreen(D3DXVECTOR3(x, y, 0));
    const D3DXVECTOR3 farPoint = UnprojectFromScreen(D3DXVECTOR3(x, y, 1));
    const float t = (z - nearPoint.z) / (farPoint.z - nearPoint.z);
    return nearPoint + (farPoint - nearPoint) * t;
}

bool IsOffScreen(const D3DXVECTOR3& screen) {
    return screen.x < -30 || screen.x > 670 || screen.y < -30 || screen.y > 510;
}

void DrawCommonQuad(const ScreenVertex quad[4]) {
    SetIdentityWorld(CDirectX8::s_device);
    DrawScreenQuad(quad, CCommonTexture::GetCommonTexture(), D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
}

void DrawGlowStrip(const ScreenVertex* vertices, int count, IDirect3DTexture8* texture) {
    IDirect3DDevice8* device = CDirectX8::s_device;
    SetIdentityWorld(device);
    UseScreenVertices(device, texture);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, count - 2, vertices, sizeof(ScreenVertex));
}
