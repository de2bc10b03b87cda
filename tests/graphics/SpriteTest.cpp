// Sprites: placement, scale, rotation, source rectangles and texture ownership.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "DeviceTestWindow.h"
#include "graphics/CD3DSprite.h"

namespace {

// Texel (x, y) of the test textures: red = x, green = y, blue 0x40.
uint32_t TexelColor(int x, int y) { return 0xFF000040u | (uint32_t(x) << 16) | (uint32_t(y) << 8); }

// Each test runs between BeginRender and EndRender. The base class is set up first and torn down
// last, so that its device exists for as long as the frame is open.
class SpriteTest : public DeviceTestWindow {
  protected:
    void SetUp() override {
        DeviceTestWindow::SetUp();
        ASSERT_EQ(g_DirectX8.BeginRender(), 1);
    }
    void TearDown() override {
        g_DirectX8.EndRender();
        DeviceTestWindow::TearDown();
    }

    // The caller owns the single reference returned and has to release it.
    static IDirect3DTexture8* MakeTexture(UINT width, UINT height) {
        IDirect3DTexture8* texture = nullptr;
        EXPECT_EQ(CDirectX8::s_device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                                     &texture),
                  D3D_OK);
        D3DLOCKED_RECT locked;
        texture->LockRect(0, &locked, nullptr, 0);
        // Pitch counts bytes and may be larger than the row itself, so it is divided by 4 to step
        // through DWORDs.
        for (UINT y = 0; y < height; ++y)
            for (UINT x = 0; x < width; ++x)
                static_cast<DWORD*>(locked.pBits)[y * locked.Pitch / 4 + x] = TexelColor(int(x), int(y));
        texture->UnlockRect(0);
        return texture;
    }

    // The background is opaque black. No test texel can be mistaken for it, because each has blue
    // 0x40.
    static bool Covered(int x, int y) { return Pixel(x, y) != 0xFF000000u; }
};

TEST_F(SpriteTest, DefaultsDrawTheWholeTextureAtItsPosition) {
    IDirect3DTexture8* texture = MakeTexture(64, 32);
    CD3DSprite sprite;
    sprite.SetTexture(texture);
    sprite.SetPosition(100, 50);
    sprite.Draw();
    // Corners (100, 50) to (164, 82), one texel per pixel.
    EXPECT_EQ(Pixel(100, 50), TexelColor(0, 0));
    EXPECT_EQ(Pixel(163, 81), TexelColor(63, 31));
    EXPECT_EQ(Pixel(130, 60), TexelColor(30, 10));
    EXPECT_FALSE(Covered(164, 50));
    EXPECT_FALSE(Covered(100, 82));
    EXPECT_FALSE(Covered(99, 50));
    // The sprite still exists here and is destroyed after the texture's last reference is gone,
    // which works only because it holds no claim on the texture.
    texture->Release();
}

TEST_F(SpriteTest, ScaleStretchesFromThePosition) {
    IDirect3DTexture8* texture = MakeTexture(64, 32);
    CD3DSprite sprite;
    sprite.SetTexture(texture);
    sprite.SetScale(2.0f, 0.5f);
    sprite.Draw();  // 128 x 16 from (0, 0)
    EXPECT_TRUE(Covered(127, 15));
    EXPECT_FALSE(Covered(128, 0));
    EXPECT_FALSE(Covered(0, 16));
    // The pixel's centre (2.5, 0.5) divided by the scale gives (1.25, 1), which is texel (1, 1).
    EXPECT_EQ(Pixel(2, 0), TexelColor(1, 1));
    texture->Release();
}

TEST_F(SpriteTest, RotationTurnsClockwiseAboutTheCentre) {
    IDirect3DTexture8* texture = MakeTexture(64, 32);
    CD3DSprite sprite;
    sprite.SetTexture(texture);
    // The pivot is given in pixels from the sprite's corner and the angle in radians.
    sprite.SetRotation(32, 16, 3.14159265f / 2);
    sprite.Draw();
    // The pivot stays at (32, 16); the 64 x 32 sprite now stands 32 x 64,
    // from x 16 to 48 and y -16 to 48, its top-left corner at (48, -16).
    EXPECT_TRUE(Covered(47, 0));
    EXPECT_TRUE(Covered(16, 47));
    EXPECT_FALSE(Covered(48, 20));
    EXPECT_FALSE(Covered(15, 20));
    EXPECT_FALSE(Covered(30, 48));
    // The pixel's centre lies (15.5, -15.5) from the pivot. Turned back a quarter, that is (-15.5,
    // -15.5), or the point (16.5, 0.5) of the texture.
    EXPECT_EQ(Pixel(47, 0), TexelColor(16, 0));  // near the top-left corner
    texture->Release();
}

TEST_F(SpriteTest, SourceRectanglePicksTexelsOfALargerTexture) {
    IDirect3DTexture8* texture = MakeTexture(256, 256);
    CD3DSprite sprite;
    sprite.SetTexture(texture);
    // Right and bottom are exclusive: 143 - 96 = 47 texels, the last being 142, which lands on
    // pixel 10 + 46 = 56.
    sprite.SetRect(96, 0, 143, 47);
    sprite.SetPosition(10, 10);
    sprite.Draw();  // 47 x 47 pixels, u from 0.375 to 0.55859375
    EXPECT_EQ(Pixel(10, 10), TexelColor(96, 0));
    EXPECT_EQ(Pixel(56, 56), TexelColor(142, 46));
    EXPECT_FALSE(Covered(57, 10));
    EXPECT_FALSE(Covered(10, 57));
    texture->Release();
}

TEST_F(SpriteTest, BlendFactorsAndStageStatesAreLeftSet) {
    IDirect3DTexture8* texture = MakeTexture(4, 4);
    CD3DSprite sprite;
    sprite.SetTexture(texture);
    sprite.SetBlend(D3DBLEND_ONE, D3DBLEND_ONE);
    sprite.Draw();
    sprite.Draw();  // additive: twice the texel
    EXPECT_EQ(Pixel(1, 1), 0xFF000080u | (2u << 16) | (2u << 8));
    // The states are read back after Draw, which leaves them set; whatever draws next has to set
    // its own.
    DWORD value = 0;
    CDirectX8::s_device->GetRenderState(D3DRS_DESTBLEND, &value);
    EXPECT_EQ(value, DWORD(D3DBLEND_ONE));
    CDirectX8::s_device->GetTextureStageState(0, D3DTSS_ALPHAOP, &value);
    EXPECT_EQ(value, DWORD(D3DTOP_MODULATE));
    CDirectX8::s_device->GetTextureStageState(0, D3DTSS_COLORARG2, &value);
    EXPECT_EQ(value, D3DTA_DIFFUSE);
    texture->Release();
}

TEST_F(SpriteTest, SharedTextureSurvivesReleaseAndDeletion) {
    IDirect3DTexture8* texture = MakeTexture(8, 8);
    // Held by pointer so that the sprite can be deleted while the texture is still being examined.
    auto sprite = std::make_unique<CD3DSprite>();
    sprite->SetTexture(texture);
    sprite->Release();
    sprite.reset();
    D3DSURFACE_DESC desc;
    EXPECT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(texture->Release(), 0u);  // ours was the last reference
}

TEST_F(SpriteTest, FailedCreateThrowsNamingTheFileAndLeavesNothingToDraw) {
    const char* const path = ".\\data\\graphics\\no-such-picture.bmp";
    const std::string expected =
        std::string("FAILED CD3DSprite::Create D3DXCreateTextureFromFile[") + path + "]";
    CD3DSprite sprite;
    try {
        sprite.Create(path);
        // Reached only if nothing was thrown.
        ADD_FAILURE() << "Create did not throw";
    } catch (const char* text) {
        EXPECT_EQ(text, expected);
    }
    // With no texture, Draw must do nothing and leave the background as it was.
    sprite.Draw();
    EXPECT_FALSE(Covered(0, 0));

    // TryCreate shows the same text at once and goes on.
    CD3DSprite reported;
    testing::internal::CaptureStderr();
    // The result 0 reports the failure; no exception may leave this call.
    EXPECT_EQ(reported.TryCreate(path), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: " + expected + "\n");
    reported.Draw();
    EXPECT_FALSE(Covered(0, 0));
}

}  // namespace
