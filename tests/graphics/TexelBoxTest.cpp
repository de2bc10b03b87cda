// Where a texture holds texels a draw would show: the box of the texels with a bit of a mask
// set, wrapping round the texture's sides, and the common texture's lit box with its rim.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DeviceTestWindow.h"
#include "TestDataRoot.h"
#include "d3d/d3d8ext.h"
#include "graphics/CCommonTexture.h"
#include "graphics/TexelBox.h"

namespace {

// An 8 x 8 texture, clear but for the given texels.
struct Texel {
    int x, y;
    DWORD value;
};

IDirect3DTexture8* MakeTexture(IDirect3DDevice8* device, const std::vector<Texel>& texels) {
    IDirect3DTexture8* texture = nullptr;
    EXPECT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    D3DLOCKED_RECT locked;
    EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) static_cast<DWORD*>(locked.pBits)[y * locked.Pitch / 4 + x] = 0;
    for (const Texel& t : texels) static_cast<DWORD*>(locked.pBits)[t.y * locked.Pitch / 4 + t.x] = t.value;
    texture->UnlockRect(0);
    return texture;
}

TEST(TexelBoxTest, FindsTheTexelsWithTheMaskedBitsWrappingRoundTheSides) {
    IDirect3DDevice8* device = nullptr;
    ASSERT_EQ(D3DCreateNullDevice(&device), D3D_OK);
    struct Case {
        const char* name;
        std::vector<Texel> texels;
        RECT area;
        DWORD mask;
        RECT box;
    } cases[] = {
        {"two texels", {{2, 3, 0xFF000000}, {5, 1, 0x01000000}}, {0, 0, 8, 8}, 0xFF000000, {2, 1, 6, 4}},
        {"colour without alpha is clear to an alpha mask",
         {{2, 3, 0x00FFFFFF}},
         {0, 0, 8, 8},
         0xFF000000,
         {0, 0, 0, 0}},
        {"but not to a mask of every channel", {{2, 3, 0x00000001}}, {0, 0, 8, 8}, 0xFFFFFFFF, {2, 3, 3, 4}},
        {"texels outside the area are left out",
         {{1, 1, 0xFF000000}, {6, 6, 0xFF000000}},
         {4, 4, 8, 8},
         0xFF000000,
         {6, 6, 7, 7}},
        {"an area past the right side wraps to the left column",
         {{0, 2, 0xFF000000}},
         {4, 0, 12, 4},
         0xFF000000,
         {8, 2, 9, 3}},
        {"an area above the top wraps to the bottom row",
         {{3, 7, 0xFF000000}},
         {0, -4, 8, 0},
         0xFF000000,
         {3, -1, 4, 0}},
    };
    for (const Case& c : cases) {
        IDirect3DTexture8* texture = MakeTexture(device, c.texels);
        const RECT box = FindTexelBox(texture, c.area, c.mask);
        EXPECT_TRUE(SameBoxes(box, c.box) || (IsEmptyBox(box) && IsEmptyBox(c.box)))
            << c.name << ": " << box.left << "," << box.top << " " << box.right << "," << box.bottom;
        texture->Release();
    }
    const RECT area = {1, 2, 3, 4};
    EXPECT_TRUE(SameBoxes(FindTexelBox(nullptr, area, 0xFFFFFFFF), area)) << "unreadable: the whole area";
    device->Release();
}

class CommonTextureLitBoxTest : public DeviceTestWindow {
  protected:
    void TearDown() override {
        CCommonTexture::ReleaseCommonTexture();
        DeviceTestWindow::TearDown();
    }

    // A 16 x 16 atlas, black and clear but for one white texel.
    void WriteAtlas(int x, int y) {
        std::vector<uint8_t> rgba(16 * 16 * 4, 0);
        for (int c = 0; c < 4; ++c) rgba[(y * 16 + x) * 4 + c] = 255;
        ASSERT_NE(stbi_write_tga((m_data.Graphics() / "atlas.tga").c_str(), 16, 16, 4, rgba.data()), 0);
    }

    TestDataRoot m_data{"lit_box_test"};
};

// A lit texel just outside the upper right quarter, where a draw over it may sample at its edge,
// takes the quarter's box to that edge; a missing atlas lights nothing.
TEST_F(CommonTextureLitBoxTest, TheRimRoundTheAreaCountsAndTheStandInLightsNothing) {
    const RECT quarter = {8, 0, 16, 8};
    struct Case {
        int x, y;
        RECT box;
    } cases[] = {{10, 3, {10, 3, 11, 4}},
                 {7, 3, {8, 3, 9, 4}},
                 {0, 5, {15, 5, 16, 6}},
                 {12, 8, {12, 7, 13, 8}},
                 {2, 12, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        WriteAtlas(c.x, c.y);
        ASSERT_EQ(CCommonTexture::SetCommonTexture(".\\data\\graphics\\atlas.tga"), 1);
        const RECT box = CCommonTexture::GetLitBox(quarter);
        EXPECT_TRUE(SameBoxes(box, c.box) || (IsEmptyBox(box) && IsEmptyBox(c.box)))
            << c.x << "," << c.y << ": " << box.left << "," << box.top << " " << box.right << ","
            << box.bottom;
        CCommonTexture::ReleaseCommonTexture();
        std::filesystem::remove(m_data.Graphics() / "atlas.tga");
    }
    CCommonTexture::SetCommonTexture(".\\data\\graphics\\missing.tga");
    EXPECT_TRUE(IsEmptyBox(CCommonTexture::GetLitBox(quarter)));
}

}  // namespace
