// The player's display settings on the real device: how the picture fills a
// window that is not 640 x 480, and smooth texture magnification.
#include <gtest/gtest.h>

#include <set>

#include "PlatformConfig.h"
#include "TestDevice.h"
#include "d3d/Direct3DDevice8.h"

namespace {

const DWORD WHITE = 0xFFFFFFFF;

// The display settings for the length of a test.
class DisplaySettings {
  public:
    // The member initialiser copies the whole configuration before the body changes it, so the
    // destructor can put every field back, also when a failed ASSERT leaves the test early.
    DisplaySettings(PresentScaling scaling, bool linear) : m_saved(GetPlatformConfig()) {
        PlatformConfig& config = GetPlatformConfig();
        config.headless = false;  // presenting into the window is what is checked
        config.scaling = scaling;
        config.linearTextures = linear;
    }
    ~DisplaySettings() { GetPlatformConfig() = m_saved; }

  private:
    PlatformConfig m_saved;
};

TEST(D3DPresentSettingsTest, ScalingDecidesThePictureInAWindowOf1000By600) {
    const struct {
        PresentScaling scaling;
        int width, height;
    } cases[] = {
        {PresentScaling::Integer, 640, 480},
        {PresentScaling::Fit, 800, 600},
        {PresentScaling::Stretch, 1000, 600},
    };
    for (const auto& c : cases) {
        DisplaySettings settings(c.scaling, false);
        D3DTestDevice test(1000, 600);
        ASSERT_NE(test.Device(), nullptr) << SDL_GetError();
        ASSERT_EQ(test.Device()->Clear(0, nullptr, D3DCLEAR_TARGET, WHITE, 1.0f, 0), D3D_OK);
        ASSERT_EQ(test.Device()->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        // Count the white pixels of the middle row and the middle column: the picture, between black bars.
        const TestPicture window = test.ReadWindow();
        ASSERT_EQ(window.width, 1000);  // the window's whole drawable
        ASSERT_EQ(window.height, 600);
        auto white = [&window](int x, int y) { return window.Red(x, y) > 128; };
        int across = 0, down = 0;
        for (int x = 0; x < 1000; ++x) across += white(x, 300);
        for (int y = 0; y < 600; ++y) down += white(500, y);
        EXPECT_EQ(across, c.width) << static_cast<int>(c.scaling);
        EXPECT_EQ(down, c.height) << static_cast<int>(c.scaling);
        EXPECT_TRUE(white((1000 - c.width) / 2, 300));
        if (c.width < 1000) {
            EXPECT_FALSE(white((1000 - c.width) / 2 - 1, 300));
        }
    }
}

TEST(D3DPresentSettingsTest, LinearFilterMagnifiesTexturesSmoothly) {
    for (const bool linear : {false, true}) {
        DisplaySettings settings(PresentScaling::Integer, linear);
        D3DTestDevice test;
        IDirect3DDevice8* device = test.Device();
        ASSERT_NE(device, nullptr) << SDL_GetError();
        // Two texels, black and white, stretched over 64 pixels as the game's flashes and ground are.
        IDirect3DTexture8* texture = nullptr;
        ASSERT_EQ(device->CreateTexture(2, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        static_cast<DWORD*>(locked.pBits)[0] = 0xFF000000;
        static_cast<DWORD*>(locked.pBits)[1] = WHITE;
        texture->UnlockRect(0);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        device->BeginScene();
        device->SetVertexShader(SCREEN_FVF);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
        device->SetTexture(0, texture);
        ScreenVertex v[4] = {{0, 0, 0, 1, WHITE, 0, 0},
                             {64, 0, 0, 1, WHITE, 1, 0},
                             {64, 8, 0, 1, WHITE, 1, 1},
                             {0, 8, 0, 1, WHITE, 0, 1}};
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, v, sizeof(ScreenVertex)), D3D_OK);
        std::set<uint32_t> shades;
        for (int x = 0; x < 64; ++x) shades.insert(D3DTestDevice::ReadPixel(device, x, 4) & 0xFF);
        if (linear) {
            EXPECT_GT(shades.size(), 20u) << "a ramp from black to white";
        } else {
            EXPECT_EQ(shades, (std::set<uint32_t>{0x00, 0xFF})) << "two hard-edged blocks";
        }
        device->EndScene();
        texture->Release();
    }
}

}  // namespace
