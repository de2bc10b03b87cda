// The scissor rectangle limits draws, and only draws: the device on the
// offscreen driver, pixels read back and fragments counted.
#include <gtest/gtest.h>

#include <cstdint>

#include "TestDevice.h"

namespace {

const DWORD RED = 0xFFFF0000;
const DWORD WHITE = 0xFFFFFFFF;

class D3DScissorRectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_device = m_test.Device();
        ASSERT_NE(m_device, nullptr) << SDL_GetError();
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, RED, 1.0f, 0);
        m_device->SetVertexShader(SCREEN_FVF);
    }

    // A white quad over the whole target.
    void Cover() {
        const ScreenVertex v[4] = {{0, 0, 0, 1, WHITE, 0, 0},
                                   {640, 0, 0, 1, WHITE, 1, 0},
                                   {640, 480, 0, 1, WHITE, 1, 1},
                                   {0, 480, 0, 1, WHITE, 0, 1}};
        ASSERT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, v, sizeof(ScreenVertex)), D3D_OK);
    }

    uint32_t Pixel(int x, int y) const { return D3DTestDevice::ReadPixel(m_device, x, y); }

    D3DTestDevice m_test;
    IDirect3DDevice8* m_device = nullptr;
};

// Inside the rectangle the quad is drawn, its right column and bottom row
// excluded; outside it, and before it was set, nothing changes.
TEST_F(D3DScissorRectTest, DrawsReachOnlyThePixelsOfTheRectangle) {
    const RECT rect = {100, 50, 300, 200};
    ASSERT_EQ(D3DSetScissorRect(m_device, &rect), D3D_OK);
    Cover();
    struct Case {
        int x, y;
        uint32_t color;
    } cases[] = {
        {100, 50, WHITE}, {299, 199, WHITE}, {200, 100, WHITE}, {99, 100, RED},
        {300, 100, RED},  {200, 49, RED},    {200, 200, RED},   {0, 0, RED},
    };
    for (const Case& c : cases) EXPECT_EQ(Pixel(c.x, c.y), c.color) << c.x << "," << c.y;
    ASSERT_EQ(D3DSetScissorRect(m_device, nullptr), D3D_OK);
    Cover();
    EXPECT_EQ(Pixel(0, 0), WHITE);
}

// Quads gathered before the rectangle is set are drawn whole; an empty
// rectangle lets nothing through.
TEST_F(D3DScissorRectTest, GatheredQuadsKeepTheRectangleTheyWereDrawnUnder) {
    Cover();
    const RECT empty = {10, 10, 10, 20};
    ASSERT_EQ(D3DSetScissorRect(m_device, &empty), D3D_OK);
    EXPECT_EQ(Pixel(320, 240), WHITE) << "gathered before the rectangle";
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, RED, 1.0f, 0);
    EXPECT_EQ(Pixel(320, 240), RED) << "a clear is not limited";
    Cover();
    EXPECT_EQ(Pixel(10, 10), RED);
    EXPECT_EQ(Pixel(320, 240), RED);
}

// Pixels outside the rectangle are not shaded at all, and the picture
// presented with a rectangle still set is the whole target.
TEST_F(D3DScissorRectTest, PixelsOutsideAreNotShadedAndPresentsAreWhole) {
    uint64_t fragments = 0;
    ASSERT_EQ(D3DTakeShadedFragments(m_device, &fragments), D3D_OK);
    ASSERT_EQ(m_device->EndScene(), D3D_OK);
    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    const RECT rect = {0, 0, 64, 32};
    ASSERT_EQ(D3DSetScissorRect(m_device, &rect), D3D_OK);
    Cover();
    ASSERT_EQ(m_device->EndScene(), D3D_OK);
    ASSERT_EQ(D3DTakeShadedFragments(m_device, &fragments), D3D_OK);
    EXPECT_GE(fragments, 64u * 32u);
    EXPECT_LT(fragments, 4u * 64u * 32u);
    ASSERT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    const TestPicture window = m_test.ReadWindow();
    ASSERT_EQ(window.width, 640);
    EXPECT_EQ(window.rgb[1], 255) << "the white quad inside the rectangle";
    const size_t bottomRight = (static_cast<size_t>(window.height) * window.width - 1) * 3;
    EXPECT_EQ(window.rgb[bottomRight + 0], 255);
    EXPECT_EQ(window.rgb[bottomRight + 1], 0) << "the red clear, presented whole";
}

TEST(D3DScissorRectCheckTest, RefusesAnInvertedRectangleAndADeviceThatDoesNotDraw) {
    D3DTestDevice test;
    ASSERT_NE(test.Device(), nullptr);
    const RECT inverted = {20, 10, 10, 20};
    EXPECT_EQ(D3DSetScissorRect(test.Device(), &inverted), D3DERR_INVALIDCALL);
    IDirect3DDevice8* null = nullptr;
    ASSERT_EQ(D3DCreateNullDevice(&null), D3D_OK);
    EXPECT_EQ(D3DSetScissorRect(null, nullptr), D3DERR_INVALIDCALL);
    null->Release();
}

}  // namespace
