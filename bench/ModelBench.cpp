// Loading and drawing a 5,000-triangle animated model: ten animated frames,
// each a 500-triangle strip with rotation and position keys.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "PlatformConfig.h"
#include "TestDevice.h"
#include "graphics/CD3DObject.h"
#include "graphics/CDirectX8.h"
#include "graphics/CLight.h"

namespace {

// One frame: a 250-quad strip (500 triangles) with normals and texture coordinates.
std::string StripFrame(int index) {
    const int quads = 250;
    std::ostringstream out;
    // The fourth row of the matrix moves the frame up by index * 0.1, the height of one strip:
    // frame 3 spans y 0.3 to 0.4, and the ten strips stack to 1.0.
    out << "Frame Part" << index
        << " {\n FrameTransformMatrix { 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, "
        << "0.0, " << index * 0.1 << ", 0.0, 0.0, 1.0;; }\n Mesh Strip" << index << " {\n  "
        << (quads + 1) * 2 << ";\n";
    // Vertices come in pairs, bottom then top, so column i owns 2 * i and 2 * i + 1, and 251
    // columns give the 502 announced above. The last element closes its list with a semicolon
    // where the others have a comma.
    for (int i = 0; i <= quads; ++i)
        for (int j = 0; j < 2; ++j)
            out << "  " << i * 0.01 << "; " << j * 0.1 << "; 0.0;" << (i == quads && j == 1 ? ";" : ",")
                << "\n";
    out << "  " << quads << ";\n";
    // Each quad is walked round its edge, quad 0 as 0, 1, 3, 2; in the order 0, 1, 2, 3 its sides
    // would cross.
    for (int i = 0; i < quads; ++i)
        out << "  4; " << 2 * i << ", " << 2 * i + 1 << ", " << 2 * i + 3 << ", " << 2 * i + 2
            << (i == quads - 1 ? ";;" : ";,") << "\n";
    out << "  MeshMaterialList { 1; 1; 0;; Material { 0.8; 0.6; 0.2; 1.0;; 5.0; 0.0; 0.0; 0.0;; 0.0; 0.0; "
           "0.0;; } }\n";
    out << " }\n}\n";
    return out.str();
}

std::string AnimatedModelText() {
    std::ostringstream out;
    out << "xof 0303txt 0032\n";
    for (int f = 0; f < 10; ++f) out << StripFrame(f);
    out << "AnimationSet Wave {\n";
    for (int f = 0; f < 10; ++f) {
        // Key type 0 holds rotations as quaternions with w first: 0.7071, 0, 0.7071, 0 at time 30
        // is a quarter turn about y, undone at 60. Key type 2 holds positions and climbs by 1 in y
        // over the same 60 units.
        out << " Animation { { Part" << f
            << " }\n  AnimationKey { 0; 3; 0; 4; 1.0, 0.0, 0.0, 0.0;;, 30; 4; 0.7071, "
            << "0.0, 0.7071, 0.0;;, 60; 4; 1.0, 0.0, 0.0, 0.0;;; }\n  AnimationKey { 2; 2; 0; 3; 0.0, 0.0, "
               "0.0;;, 60; 3; "
            << "0.0, 1.0, 0.0;;; }\n }\n";
    }
    out << "}\n";
    return out.str();
}

std::string ModelPath() {
    // Written once per process, by the first caller. The temporary stream closes at the end of its
    // statement, so the file is finished before the path is returned.
    static const std::string path = [] {
        const std::string file = "/tmp/zd_bench_model.x";
        std::ofstream(file) << AnimatedModelText();
        return file;
    }();
    return path;
}

void BM_LoadAnimatedModel(benchmark::State& state) {
    // Taken outside the loop so that writing the file is not timed; an iteration covers loading
    // the model and destroying it.
    const std::string path = ModelPath();
    for (auto _ : state) {
        CD3DObject model;
        model.Create(path.c_str());
        benchmark::DoNotOptimize(model.m_frames.data());
    }
}
BENCHMARK(BM_LoadAnimatedModel)->Unit(benchmark::kMillisecond);

// One animated draw of the whole model per iteration, finished on the GPU
// (read back one pixel) so the time is the full frame's share.
void BM_DrawAnimatedModel(benchmark::State& state) {
    GetPlatformConfig().headless = true;
    D3DTestDevice test;
    if (!test.Device()) {
        state.SkipWithError("no device");
        return;
    }
    CDirectX8::s_device = test.Device();
    IDirect3DDevice8* device = test.Device();
    {
        CD3DObject model;
        model.Create(ModelPath().c_str());
        CLight light;
        D3DLIGHT8 sun{};
        sun.Type = D3DLIGHT_DIRECTIONAL;
        sun.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
        sun.Direction = {0.0f, 0.0f, 1.0f};
        light.SetLight(sun);
        D3DXMATRIX view, projection;
        D3DXVECTOR3 eye(0.5f, 0.0f, -3.0f), at(0.5f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
        device->SetTransform(D3DTS_VIEW, D3DXMatrixLookAtLH(&view, &eye, &at, &up));
        device->SetTransform(D3DTS_PROJECTION,
                             D3DXMatrixPerspectiveFovLH(&projection, 0.8f, 4.0f / 3.0f, 0.5f, 50.0f));
        float time = 0.0f;
        for (auto _ : state) {
            device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
            device->BeginScene();
            model.SetTime(time);
            time += 1.0f;
            model.Render();
            device->EndScene();
            benchmark::DoNotOptimize(D3DTestDevice::ReadPixel(device, 320, 240));
        }
    }
    CDirectX8::s_device = nullptr;
}
BENCHMARK(BM_DrawAnimatedModel)->Unit(benchmark::kMillisecond);

}  // namespace
