// One frame through the device on the offscreen driver: 200 textured screen
// quads (sprites, font, HUD) and 5,000 lit mesh triangles in 20 models.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <vector>

#include "d3d/d3d8ext.h"
#include "d3d/d3dx8.h"

namespace {

// The fields follow D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1 in order; the device reads the
// bytes by that code, so the two must change together.
struct ScreenVertex {
    float x, y, z, rhw;
    DWORD color;
    float u, v;
};

// Bound in the same way to D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1.
struct MeshVertex {
    float x, y, z, nx, ny, nz, u, v;
};

const int QUADS = 200;
const int MODELS = 20;
const int TRIANGLES_PER_MODEL = 250;

// A strip of quads folded into a ring, 250 triangles with normals.
void BuildModel(std::vector<MeshVertex>* vertices, std::vector<WORD>* indices) {
    // Two triangles per segment: 250 give 125 segments, 126 vertex pairs (252 vertices) and 750
    // indices. The last pair repeats the first one's position with u = 1, so the texture closes
    // the ring instead of running backwards over the last segment.
    const int segments = TRIANGLES_PER_MODEL / 2;
    for (int i = 0; i <= segments; ++i) {
        float a = 6.2831853f * i / segments, c = std::cos(a), s = std::sin(a);
        vertices->push_back({c, s, -0.5f, c, s, 0, float(i) / segments, 0});
        vertices->push_back({c, s, 0.5f, c, s, 0, float(i) / segments, 1});
    }
    for (int i = 0; i < segments; ++i) {
        WORD b = WORD(i * 2);
        // Both triangles of a quad run the same way round, so culling treats them alike; they
        // share the edge from b + 1 to b + 2.
        for (WORD index : {b, WORD(b + 1), WORD(b + 2), WORD(b + 1), WORD(b + 3), WORD(b + 2)})
            indices->push_back(index);
    }
}

void BM_DeviceFrame(benchmark::State& state) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    // SDL uses these attributes when it creates an OpenGL window, so they have to be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 640, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = 640;
    params.BackBufferHeight = 480;
    IDirect3DDevice8* device = nullptr;
    if (!window || FAILED(D3DCreateDeviceOnSdlWindow(window, &params, &device))) {
        state.SkipWithError("no OpenGL 3.3 device");
        return;
    }

    IDirect3DTexture8* texture = nullptr;
    device->CreateTexture(256, 256, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
    D3DLOCKED_RECT locked;
    texture->LockRect(0, &locked, nullptr, 0);
    // The product is unsigned and wraps, which scatters colour and alpha over the texels. The
    // single running index relies on rows lying 256 * 4 = 1024 bytes apart.
    for (int i = 0; i < 256 * 256; ++i)
        static_cast<DWORD*>(locked.pBits)[i] = 0x80FFFFFFu ^ DWORD(i * 2654435761u);
    texture->UnlockRect(0);

    std::vector<MeshVertex> vertices;
    std::vector<WORD> indices;
    BuildModel(&vertices, &indices);

    D3DXMATRIX view, projection;
    D3DXVECTOR3 eye(0, 3, -12), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, 0.785398f, 640.0f / 480.0f, 3.0f, 500.0f);
    device->SetTransform(D3DTS_VIEW, &view);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    device->SetRenderState(D3DRS_AMBIENT, 0x44444444);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 1};
    light.Direction = {0.3f, -1, 0.5f};
    device->SetLight(0, &light);
    device->LightEnable(0, TRUE);
    D3DMATERIAL8 material{};
    material.Diffuse = material.Ambient = {0.8f, 0.7f, 0.6f, 1};

    for (auto _ : state) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device->BeginScene();
        device->SetRenderState(D3DRS_LIGHTING, TRUE);
        device->SetVertexShader(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
        device->SetTexture(0, texture);
        // Blending stays enabled for the whole frame; source times one plus destination times zero
        // draws the meshes opaque.
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
        for (int m = 0; m < MODELS; ++m) {
            D3DXMATRIX world;
            // A grid of 5 by 4: model 7 has m % 5 = 2 and m / 5 = 1, so it stands at x = 0, y =
            // -1.
            D3DXMatrixTranslation(&world, float(m % 5) * 2.5f - 5.0f, float(m / 5) * 2.0f - 3.0f, 0);
            device->SetTransform(D3DTS_WORLD, &world);
            device->SetMaterial(&material);
            device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, UINT(vertices.size()), TRIANGLES_PER_MODEL,
                                           indices.data(), D3DFMT_INDEX16, vertices.data(),
                                           sizeof(MeshVertex));
        }
        // Pre-transformed vertices skip the matrices and the lighting, so D3DRS_LIGHTING can stay
        // on. The quads follow the meshes because they blend over what is already drawn.
        device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        for (int q = 0; q < QUADS; ++q) {
            // Twenty columns of 32 pixels fill the width of 640, and ten rows 48 apart end at 464
            // of 480; quad 45 starts at x = 160, y = 96. A step of 0.125 in the 256-texel texture
            // is 32 texels, one for each pixel.
            float x = float(q % 20) * 32, y = float(q / 20) * 48;
            ScreenVertex quad[4] = {{x, y, 0, 1, 0xFFFFFFFF, 0, 0},
                                    {x + 32, y, 0, 1, 0xFFFFFFFF, 0.125f, 0},
                                    {x + 32, y + 32, 0, 1, 0xFFFFFFFF, 0.125f, 0.125f},
                                    {x, y + 32, 0, 1, 0xFFFFFFFF, 0, 0.125f}};
            device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(ScreenVertex));
        }
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        glFinish();  // count the rasterising, not only the queuing
    }
    // Per frame: 20 * 250 + 200 * 2 = 5400.
    state.counters["triangles"] = MODELS * TRIANGLES_PER_MODEL + QUADS * 2;

    texture->Release();
    device->Release();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

BENCHMARK(BM_DeviceFrame)->Unit(benchmark::kMillisecond);
