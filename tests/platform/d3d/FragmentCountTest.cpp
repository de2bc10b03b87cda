// The device counts the fragments its scenes shade: the device on the
// offscreen driver, whose software renderer has the query.
#include <gtest/gtest.h>

#include <cstdint>

#include "TestDevice.h"

namespace {

class D3DFragmentCountTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_device = m_test.Device();
        ASSERT_NE(m_device, nullptr) << SDL_GetError();
        ASSERT_EQ(m_device->SetVertexShader(SCREEN_FVF), D3D_OK);
    }

    uint64_t Take() const {
        uint64_t fragments = ~0ull;
        EXPECT_EQ(D3DTakeShadedFragments(m_device, &fragments), D3D_OK);
        return fragments;
    }

    // A scene that clears the target and draws a width x height rectangle at (10, 20).
    void Scene(float width, float height) {
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        const float l = 10, t = 20, r = l + width, b = t + height;
        const ScreenVertex v[4] = {{l, t, 0, 1, 0xFFFFFFFF, 0, 0},
                                   {r, t, 0, 1, 0xFFFFFFFF, 1, 0},
                                   {r, b, 0, 1, 0xFFFFFFFF, 1, 1},
                                   {l, b, 0, 1, 0xFFFFFFFF, 0, 1}};
        ASSERT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, v, sizeof(ScreenVertex)), D3D_OK);
        ASSERT_EQ(m_device->EndScene(), D3D_OK);
    }

    D3DTestDevice m_test;
    IDirect3DDevice8* m_device = nullptr;
};

// Every covered pixel is shaded at least once (a renderer may shade whole
// blocks of pixels); clears shade none; the scenes since the last take are
// summed; a scene drawn before the counting started is not counted.
TEST_F(D3DFragmentCountTest, CountsThePixelsTheScenesShadeSinceTheLastTake) {
    Scene(50, 50);
    EXPECT_EQ(Take(), 0u);
    Scene(16, 8);
    const uint64_t small = Take();
    Scene(64, 32);
    const uint64_t large = Take();
    EXPECT_GE(small, 16u * 8u);
    EXPECT_GE(large, 64u * 32u);
    EXPECT_GT(large, small);
    Scene(16, 8);
    Scene(64, 32);
    EXPECT_EQ(Take(), small + large);
    EXPECT_EQ(Take(), 0u);
}

TEST(D3DFragmentCountNullTest, ADeviceThatDoesNotDrawCannotCount) {
    IDirect3DDevice8* device = nullptr;
    ASSERT_EQ(D3DCreateNullDevice(&device), D3D_OK);
    uint64_t fragments = 0;
    EXPECT_EQ(D3DTakeShadedFragments(device, &fragments), D3DERR_INVALIDCALL);
    device->Release();
}

}  // namespace
