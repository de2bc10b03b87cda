#include "graphics/WorldQuad.h"

#include "d3d/d3dx8.h"
#include "graphics/CCommonTexture.h"
#include "graphics/CDirectX8.h"

void SetWorldDrawing(DWORD fvf, IDirect3DTexture8* texture, bool additive, bool depthTested) {
    IDirect3DDevice8* device = CDirectX8::s_device;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device->SetVertexShader(fvf);
    device->SetTexture(0, texture);
    // Without additive, the draw blends with whatever factors the last one left.
    if (additive) {
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    }
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_ZENABLE, depthTested ? D3DZB_TRUE : D3DZB_FALSE);
    device->SetTransform(D3DTS_WORLD, &identity);
}

void SetShotDrawing() { SetWorldDrawing(WORLD_VERTEX_FVF, CCommonTexture::GetCommonTexture(), false, false); }

void DrawWorldQuad(const WorldVertex quad[4]) {
    CDirectX8::s_device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(WorldVertex));
}

void DrawWorldLine(const WorldLineVertex line[2]) {
    CDirectX8::s_device->DrawPrimitiveUP(D3DPT_LINELIST, 1, line, sizeof(WorldLineVertex));
}
