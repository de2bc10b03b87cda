#include "graphics/ScreenDraw.h"

#include <algorithm>
#include <cmath>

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
    // The point is already in world units, hence the identity world matrix.
    D3DXVec3Project(&screen, &world, &FULL_VIEWPORT, &CDirectX8::s_projection, &CDirectX8::s_view, &identity);
    return screen;
}

RECT ScreenBoxOfWorldRect(float left, float top, float right, float bottom, float z) {
    IDirect3DDevice8* device = CDirectX8::s_device;
    D3DXMATRIX view, projection;
    const D3DVIEWPORT8& viewport = FULL_VIEWPORT;
    device->GetTransform(D3DTS_VIEW, &view);
    device->GetTransform(D3DTS_PROJECTION, &projection);
    const RECT whole = {static_cast<LONG>(viewport.X), static_cast<LONG>(viewport.Y),
                        static_cast<LONG>(viewport.X + viewport.Width),
                        static_cast<LONG>(viewport.Y + viewport.Height)};
    D3DXMATRIX viewProjection;
    D3DXMatrixMultiply(&viewProjection, &view, &projection);
    const D3DXVECTOR3 corners[4] = {{left, top, z}, {right, top, z}, {right, bottom, z}, {left, bottom, z}};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const D3DXVECTOR3& corner : corners) {
        const D3DXMATRIX& m = viewProjection;
        const float cx = corner.x * m._11 + corner.y * m._21 + corner.z * m._31 + m._41;
        const float cy = corner.x * m._12 + corner.y * m._22 + corner.z * m._32 + m._42;
        const float cw = corner.x * m._14 + corner.y * m._24 + corner.z * m._34 + m._44;
        // In front of the eye the rectangle's picture lies within its corners' pictures.
        if (!(cw > 1e-4f)) return whole;
        const float x = viewport.X + (cx / cw + 1.0f) * 0.5f * viewport.Width;
        const float y = viewport.Y + (1.0f - cy / cw) * 0.5f * viewport.Height;
        if (!std::isfinite(x) || !std::isfinite(y)) return whole;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // A pixel to spare on each side; kept within the viewport before it is made whole.
    auto within = [](float value, LONG low, LONG high) {
        return static_cast<LONG>(std::clamp(value, static_cast<float>(low), static_cast<float>(high)));
    };
    return RECT{within(std::floor(minX - 1.0f), whole.left, whole.right),
                within(std::floor(minY - 1.0f), whole.top, whole.bottom),
                within(std::ceil(maxX + 1.0f), whole.left, whole.right),
                within(std::ceil(maxY + 1.0f), whole.top, whole.bottom)};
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
    // With the near point at z = -10 and the far one at z = 90, the plane z = 0 gives t = 0.1. The
    // line must not run parallel to the plane, or the divisor is 0.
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
    // Each vertex after the second adds a triangle: 10 vertices make 8, and count must be at least
    // 3.
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, count - 2, vertices, sizeof(ScreenVertex));
}
