// Light objects hold the lowest free light index and give it back.
#include <gtest/gtest.h>

#include <memory>

#include "TestDevice.h"
#include "graphics/CDirectX8.h"
#include "graphics/CLight.h"

// Checks that a CLight claims an index in the shared g_LightIndices when constructed, gives it up
// when destroyed, and drives the light of that index on the device. The first test looks at the
// indices alone; the second lends its own device to CDirectX8::s_device and draws the same
// triangle with the light alive and then gone. The list has to be empty when the first test
// starts.
TEST(Light, TakesTheLowestFreeIndexAndReusesFreedOnes) {
    ASSERT_TRUE(g_LightIndices.empty());
    auto first = std::make_unique<CLight>();
    auto second = std::make_unique<CLight>();
    auto third = std::make_unique<CLight>();
    EXPECT_EQ(first->m_index, 0u);
    EXPECT_EQ(second->m_index, 1u);
    EXPECT_EQ(third->m_index, 2u);
    second.reset();
    // The gap stays in the list, and the next light fills it with 1 instead of continuing at 3.
    EXPECT_EQ(g_LightIndices, (std::vector<DWORD>{0, 2}));
    CLight next;
    EXPECT_EQ(next.m_index, 1u);
    first.reset();
    CLight lowest;
    EXPECT_EQ(lowest.m_index, 0u);
    third.reset();
    CLight after;
    // Indices 0 and 1 are held by lowest and next, so 2 is the first free one.
    EXPECT_EQ(after.m_index, 2u);
}

TEST(Light, SetsAndSwitchesItsLightOnTheDevice) {
    D3DTestDevice test;
    ASSERT_NE(test.Device(), nullptr);
    CDirectX8::s_device = test.Device();
    IDirect3DDevice8* device = test.Device();
    {
        CLight light;
        D3DLIGHT8 white{};
        white.Type = D3DLIGHT_DIRECTIONAL;
        white.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
        white.Direction = {0.0f, 0.0f, 1.0f};
        light.SetLight(white);
        // Lit geometry facing the light shows the light's colour.
        struct Vertex {
            float x, y, z, nx, ny, nz;
        } v[3] = {{-1, -1, 0.5f, 0, 0, -1}, {-1, 3, 0.5f, 0, 0, -1}, {3, -1, 0.5f, 0, 0, -1}};
        WORD indices[3] = {0, 1, 2};
        D3DMATERIAL8 material{};
        material.Diffuse = {0.0f, 1.0f, 0.0f, 1.0f};
        device->SetMaterial(&material);
        device->SetRenderState(D3DRS_LIGHTING, TRUE);
        device->SetRenderState(D3DRS_AMBIENT, 0);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetVertexShader(D3DFVF_XYZ | D3DFVF_NORMAL);
        device->BeginScene();
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 3, 1, indices, D3DFMT_INDEX16, v,
                                       sizeof(Vertex));
        EXPECT_EQ(D3DTestDevice::ReadPixel(device, 320, 240) & 0xffffff, 0x00ff00u);
    }
    // Destroyed: switched off, so the same draw is dark.
    struct Vertex {
        float x, y, z, nx, ny, nz;
    } v[3] = {{-1, -1, 0.5f, 0, 0, -1}, {-1, 3, 0.5f, 0, 0, -1}, {3, -1, 0.5f, 0, 0, -1}};
    WORD indices[3] = {0, 1, 2};
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 3, 1, indices, D3DFMT_INDEX16, v, sizeof(Vertex));
    EXPECT_EQ(D3DTestDevice::ReadPixel(device, 320, 240) & 0xffffff, 0u);
    device->EndScene();
    CDirectX8::s_device = nullptr;
    EXPECT_TRUE(g_LightIndices.empty());
}
