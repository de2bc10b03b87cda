// The bitmap font: glyph cells, sizes, transparency and a missing file.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "DeviceTestWindow.h"
#include "TestDataRoot.h"
#include "TestScreen.h"
#include "d3d/d3dx8.h"
#include "graphics/CFont.h"
#include "graphics/ScreenQuad.h"

namespace {

// Cell (column, row) of the test font: red = column * 32, green = row * 32;
// the left half of each cell is opaque, the right half transparent.
uint32_t CellColor(int column, int row) {
    // Column 1, row 2 gives 0xFF204080: red 32, green 64. The constant blue of 0x80 keeps cell (0,
    // 0) apart from the black background, and the largest value, 7 * 32 = 224, still fits in a
    // byte.
    return 0xFF000080u | (uint32_t(column * 32) << 16) | (uint32_t(row * 32) << 8);
}

class FontTest : public DeviceTestWindow {
  protected:
    void SetUp() override {
        DeviceTestWindow::SetUp();
        ASSERT_EQ(g_DirectX8.BeginRender(), 1);
    }
    void TearDown() override {
        g_DirectX8.EndRender();
        m_font.Release();
        DeviceTestWindow::TearDown();
    }

    std::string FontPath() const { return (m_data.Graphics() / "font.tga").string(); }

    void WriteFont() {
        std::vector<uint8_t> rgba(256 * 256 * 4);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                // The picture has 8 x 8 cells of 32 pixels, so dividing by 32 gives the cell.
                uint32_t color = CellColor(x / 32, y / 32);
                uint8_t* texel = &rgba[(y * 256 + x) * 4];
                texel[0] = (color >> 16) & 0xff;
                texel[1] = (color >> 8) & 0xff;
                texel[2] = color & 0xff;
                texel[3] = x % 32 < 16 ? 255 : 0;
            }
        ASSERT_NE(stbi_write_tga(FontPath().c_str(), 256, 256, 4, rgba.data()), 0);
    }

    // Returns the text that Create throws, or null if it throws nothing.
    static const char* CreateError(CFont& font) {
        try {
            font.Create();
        } catch (const char* text) {
            return text;
        }
        return nullptr;
    }

    TestDataRoot m_data{"font_test"};
    CFont m_font;
};

TEST_F(FontTest, CharactersComeFromTheirCellsAtBothSizes) {
    WriteFont();
    ASSERT_EQ(m_font.Create(), 1);
    struct Case {
        char c;
        int small;
        int column, row;
    };
    // The cell number is the character code less that of '0', eight cells to a row: 'A' is 65 - 48
    // = 17, so column 1, row 2.
    const Case cases[] = {{'0', 0, 0, 0}, {'7', 0, 7, 0}, {'9', 0, 1, 1}, {':', 0, 2, 1},
                          {'A', 1, 1, 2}, {'P', 0, 0, 4}, {'Z', 1, 2, 5}};
    float x = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(m_font.Draw(x, 100, c.c, c.small), 1);
        int size = c.small ? 16 : 32;
        EXPECT_EQ(Pixel(int(x) + 1, 101), CellColor(c.column, c.row)) << c.c;
        // The last opaque column in the bottom row: for size 32 at x = 0 this is pixel (15, 131).
        // With the probes around it, it pins down both the scale and the edges.
        EXPECT_EQ(Pixel(int(x) + size / 2 - 1, 100 + size - 1), CellColor(c.column, c.row)) << c.c;
        EXPECT_EQ(Pixel(int(x) + size / 2, 101), 0xFF000000u) << c.c << ": transparent half";
        EXPECT_EQ(Pixel(int(x) + 1, 100 + size), 0xFF000000u) << c.c << ": below the square";
        // A step of 40 exceeds the largest size of 32, so neighbours never overlap.
        x += 40;
    }
}

// A font whose cells hold ink of many alphas in a box of their own, and clear texels of a bright
// colour round it.
void WriteInkedFont(const std::string& path) {
    std::vector<uint8_t> rgba(256 * 256 * 4);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const int column = x / 32, row = y / 32, cx = x % 32, cy = y % 32;
            const int left = (column * 3 + row) % 12, top = (row * 5 + column) % 10;
            const bool ink = cx >= left && cx < left + 8 + (column + row) % 12 && cy >= top &&
                             cy < top + 10 + (column * row) % 12 && (column + row) % 9 != 4;
            uint8_t* texel = &rgba[(y * 256 + x) * 4];
            texel[0] = ink ? static_cast<uint8_t>(x * 5) : 0;
            texel[1] = ink ? static_cast<uint8_t>(y * 3) : 255;
            texel[2] = static_cast<uint8_t>(x ^ y);
            texel[3] = ink ? static_cast<uint8_t>(40 + (x * 7 + y * 13) % 216) : 0;
        }
    ASSERT_NE(stbi_write_tga(path.c_str(), 256, 256, 4, rgba.data()), 0);
}

// Every character drawn at whole pixels, where only its inked texels are drawn, gives the picture
// of the whole cells drawn over a backdrop that is not flat, for fewer pixels shaded.
TEST_F(FontTest, InkedPartsOfCellsGiveThePictureOfWholeCells) {
    WriteInkedFont(FontPath());
    ASSERT_EQ(m_font.Create(), 1);
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileA(CDirectX8::s_device, ".\\data\\graphics\\font.tga", &texture),
              D3D_OK);
    auto frame = [&](bool whole) {
        g_DirectX8.EndRender();
        uint64_t fragments = 0;
        D3DTakeShadedFragments(CDirectX8::s_device, &fragments);
        g_DirectX8.BeginRender();
        const ScreenVertex backdrop[4] = {
            MakeScreenVertex(0, 0, 0xFF102030, 0, 0), MakeScreenVertex(640, 0, 0xFF805020, 0, 0),
            MakeScreenVertex(640, 480, 0xFF204080, 0, 0), MakeScreenVertex(0, 480, 0xFF600060, 0, 0)};
        DrawScreenQuad(backdrop, nullptr, D3DBLEND_ONE, D3DBLEND_ZERO);
        for (int k = 0; k < 256; ++k) {
            const char c = static_cast<char>(k);
            const float x = static_cast<float>(k % 19 * 33), y = static_cast<float>(k / 19 * 34);
            const int index = static_cast<signed char>(c) - '0', column = index % 8, row = index / 8;
            const float u = column * 32.0f / 256, v = row * 32.0f / 256, side = 32.0f / 256;
            const ScreenVertex cell[4] = {MakeScreenVertex(x, y, 0xFFFFFFFF, u, v),
                                          MakeScreenVertex(x + 32, y, 0xFFFFFFFF, u + side, v),
                                          MakeScreenVertex(x + 32, y + 32, 0xFFFFFFFF, u + side, v + side),
                                          MakeScreenVertex(x, y + 32, 0xFFFFFFFF, u, v + side)};
            if (whole)
                DrawScreenQuad(cell, texture, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
            else
                m_font.Draw(x, y, c, 0);
        }
        g_DirectX8.EndRender();
        D3DTakeShadedFragments(CDirectX8::s_device, &fragments);
        const TestPicture picture = ReadPresentedScreen();
        g_DirectX8.BeginRender();
        return std::make_pair(picture, fragments);
    };
    const auto [wholePicture, wholeFragments] = frame(true);
    const auto [inkedPicture, inkedFragments] = frame(false);
    texture->Release();
    ASSERT_TRUE(wholePicture.Loaded());
    EXPECT_TRUE(inkedPicture.rgb == wholePicture.rgb);
    EXPECT_LT(inkedFragments, wholeFragments * 3 / 4);
}

TEST_F(FontTest, CharactersBelowZeroWrapToOtherCells) {
    WriteFont();
    ASSERT_EQ(m_font.Create(), 1);
    // ' ' is cell -16: column 0, row -2, which the texture wraps to row 6.
    m_font.Draw(10, 10, ' ', 0);
    EXPECT_EQ(Pixel(11, 11), CellColor(0, 6));
}

TEST_F(FontTest, OverlappingCharactersShowThroughTheTransparentPart) {
    WriteFont();
    ASSERT_EQ(m_font.Create(), 1);
    m_font.Draw(10, 10, '1', 0);
    m_font.Draw(35, 10, '2', 0);  // 25 pixels on: overlaps by 7
    EXPECT_EQ(Pixel(20, 12), CellColor(1, 0));
    // Pixel 36 lies in the transparent half of '1' (26 to 41) and in the opaque half of '2' (35 to
    // 50).
    EXPECT_EQ(Pixel(36, 12), CellColor(2, 0));
}

TEST_F(FontTest, MissingOrBrokenFontThrowsItsMessageNamingTheFile) {
    const char* const message = "FAILED CFont::CFont D3DXCreateTextureFromFile[.\\data\\graphics\\font.tga]";
    EXPECT_STREQ(CreateError(m_font), message);
    EXPECT_EQ(m_font.Draw(0, 0, '0', 0), 1);  // without a texture: nothing drawn
    EXPECT_EQ(Pixel(1, 1), 0xFF000000u);

    WriteFont();
    std::filesystem::resize_file(FontPath(), 300);  // truncated
    EXPECT_STREQ(CreateError(m_font), message);
}

}  // namespace
