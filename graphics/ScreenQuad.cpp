#include "graphics/ScreenQuad.h"

#include "graphics/CDirectX8.h"

void UseScreenVertices(IDirect3DDevice8* device, IDirect3DTexture8* texture) {
    device->SetVertexShader(SCREEN_VERTEX_FVF);
    device->SetTexture(0, texture);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
}

ScreenVertex MakeScreenVertex(float x, float y, D3DCOLOR color, float u, float v) {
    return ScreenVertex{x, y, 0.0f, 1.0f, color, u, v};
}

void DrawScreenQuad(const ScreenVertex vertices[4], IDirect3DTexture8* texture) {
    IDirect3DDevice8* device = CDirectX8::s_device;
    UseScreenVertices(device, texture);
    device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, vertices, sizeof(ScreenVertex));
}

void DrawScreenQuad(const ScreenVertex vertices[4], IDirect3DTexture8* texture, DWORD srcBlend,
                    DWORD destBlend) {
    IDirect3DDevice8* device = CDirectX8::s_device;
    device->SetRenderState(D3DRS_SRCBLEND, srcBlend);
    device->SetRenderState(D3DRS_DESTBLEND, destBlend);
    DrawScreenQuad(vertices, texture);
}

void DrawScreenFill(D3DCOLOR color) {
    // The corners run around the edge, so the fan's triangles 0-1-2 and 0-2-3 cover the screen
    // without overlap.
    const ScreenVertex quad[4] = {
        MakeScreenVertex(0.0f, 0.0f, color, 0.0f, 0.0f),
        MakeScreenVertex(640.0f, 0.0f, color, 0.0f, 0.0f),
        MakeScreenVertex(640.0f, 480.0f, color, 0.0f, 0.0f),
        MakeScreenVertex(0.0f, 480.0f, color, 0.0f, 0.0f),
    };
    DrawScreenQuad(quad, nullptr, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
}
