// The bitmap font: glyph cells, sizes, transparency and a missing file.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DeviceTestWindow.h"
#include "TestTempPath.h"
#include "graphics/CFont.h"

namespace {

// Cell (column, row) of the test font: red = column * 32, green = row * 32;
// the left half of each cell is opaque, the right half transparent.
uint32_t CellColor(int column, int row) {
    return 0xFF000080u | (uint32_t(column * 32) << 16) | (uint32_t(row * 32) << 8);
}

class FontTest : public DeviceTestWindow {
  protected:
    void SetUp() override {
        DeviceTestWindow::SetUp();
        m_root = TestTempPath("font_test");
        std::filesystem::create_directories(m_root / "data" / "graphics");
        m_savedRoot = GetPlatformConfig().dataRoot;
        GetPlatformConfig().dataRoot = m_root.string();
        ASSERT_EQ(g_DirectX8.BeginRender(), 1);
    }
    void TearDown() override {
        g_DirectX8.EndRender();
        m_font.Release();
        GetPlatformConfig().dataRoot = m_savedRoot;
        std::filesystem::remove_all(m_root);
        DeviceTestWindow::TearDown();
    }

    std::string FontPath() const { return (m_root / "data" / "graphics" / "font.tga").string(); }

    void WriteFont() {
        std::vector<uint8_t> rgba(256 * 256 * 4);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                uint32_t color = CellColor(x / 32, y / 32);
                uint8_t* texel = &rgba[(y * 256 + x) * 4];
                texel[0] = (color >> 16) & 0xff;
                texel[1] = (color >> 8) & 0xff;
                texel[2] = color & 0xff;
                texel[3] = x % 32 < 16 ? 255 : 0;
            }
        ASSERT_NE(stbi_write_tga(FontPath().c_str(), 256, 256, 4, rgba.data()), 0);
    }

    static const char* CreateError(CFont& font) {
        try {
            font.Create();
        } catch (const char* text) {
            return text;
        }
        return nullptr;
    }

    std::filesystem::path m_root;
    std::string m_savedRoot;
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
    const Case cases[] = {{'0', 0, 0, 0}, {'7', 0, 7, 0}, {'9', 0, 1, 1}, {':', 0, 2, 1},
                          {'A', 1, 1, 2}, {'P', 0, 0, 4}, {'Z', 1, 2, 5}};
    float x = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(m_font.Draw(x, 100, c.c, c.small), 1);
        int size = c.small ? 16 : 32;
        EXPECT_EQ(Pixel(int(x) + 1, 101), CellColor(c.column, c.row)) << c.c;
        EXPECT_EQ(Pixel(int(x) + size / 2 - 1, 100 + size - 1), CellColor(c.column, c.row)) << c.c;
        EXPECT_EQ(Pixel(int(x) + size / 2, 101), 0xFF000000u) << c.c << ": transparent half";
        EXPECT_EQ(Pixel(int(x) + 1, 100 + size), 0xFF000000u) << c.c << ": below the square";
        x += 40;
    }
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
