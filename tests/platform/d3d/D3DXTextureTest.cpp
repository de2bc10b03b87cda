// Texture loading: BMP and TGA through the game's paths, sizes made powers of
// two, TGA alpha kept, and every broken file refused.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlatformConfig.h"
#include "TestDevice.h"
#include "TestTempPath.h"
#include "d3d/d3dx8.h"

namespace {

namespace fs = std::filesystem;

class D3DXTextureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(m_test.Device(), nullptr);
        m_root = TestTempPath("d3dx_texture_test");
        fs::create_directories(m_root / "data" / "graphics");
        m_savedRoot = GetPlatformConfig().dataRoot;
        GetPlatformConfig().dataRoot = m_root.string();
    }
    void TearDown() override {
        if (m_texture) m_texture->Release();
        GetPlatformConfig().dataRoot = m_savedRoot;
        fs::remove_all(m_root);
    }

    std::string HostPath(const char* name) const { return (m_root / "data" / "graphics" / name).string(); }

    // An image of w x h RGBA texels, all of one colour unless given.
    static std::vector<uint8_t> Image(int w, int h, uint32_t rgba) {
        std::vector<uint8_t> bytes;
        for (int i = 0; i < w * h; ++i)
            for (int shift : {24, 16, 8, 0}) bytes.push_back(uint8_t(rgba >> shift));
        return bytes;
    }

    HRESULT Load(const char* gamePath) {
        if (m_texture) m_texture->Release();
        m_texture = nullptr;
        return D3DXCreateTextureFromFileA(m_test.Device(), gamePath, &m_texture);
    }

    D3DSURFACE_DESC Desc() const {
        D3DSURFACE_DESC desc{};
        m_texture->GetLevelDesc(0, &desc);
        return desc;
    }

    DWORD Texel(UINT x, UINT y) const {
        D3DLOCKED_RECT locked;
        m_texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
        DWORD value = static_cast<const DWORD*>(locked.pBits)[y * locked.Pitch / 4 + x];
        m_texture->UnlockRect(0);
        return value;
    }

    static void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }

    D3DTestDevice m_test;
    fs::path m_root;
    std::string m_savedRoot;
    IDirect3DTexture8* m_texture = nullptr;
};

TEST_F(D3DXTextureTest, TgaKeepsItsTexelsAndAlpha) {
    // 2 x 2: red, green / blue, half-transparent white; top row first.
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    ASSERT_NE(stbi_write_tga(HostPath("pic.tga").c_str(), 2, 2, 4, rgba), 0);
    ASSERT_EQ(Load(".\\data\\graphics\\pic.tga"), D3D_OK);
    EXPECT_EQ(Desc().Width, 2u);
    EXPECT_EQ(Desc().Format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(Texel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(Texel(1, 0), 0xFF00FF00u);
    EXPECT_EQ(Texel(0, 1), 0xFF0000FFu);
    EXPECT_EQ(Texel(1, 1), 0x80FFFFFFu);
}

TEST_F(D3DXTextureTest, SidesAreScaledUpToPowersOfTwo) {
    std::vector<uint8_t> image = Image(3, 5, 0x20406080);
    ASSERT_NE(stbi_write_tga(HostPath("odd.tga").c_str(), 3, 5, 4, image.data()), 0);
    ASSERT_EQ(Load(".\\data\\graphics\\odd.tga"), D3D_OK);
    EXPECT_EQ(Desc().Width, 4u);
    EXPECT_EQ(Desc().Height, 8u);
    EXPECT_EQ(Texel(3, 7), 0x80204060u);  // the picture fills the texture, alpha kept
}

TEST_F(D3DXTextureTest, BitmapsAreOpaqueAndNamesMatchWithoutCase) {
    std::vector<uint8_t> image = Image(4, 4, 0x10203040);
    ASSERT_NE(stbi_write_bmp(HostPath("ground.bmp").c_str(), 4, 4, 4, image.data()), 0);
    ASSERT_EQ(Load(".\\DATA\\Graphics\\Ground.BMP"), D3D_OK);
    EXPECT_EQ(Texel(0, 0), 0xFF102030u);
    ASSERT_NE(stbi_write_bmp(HostPath("rgb.bmp").c_str(), 4, 4, 3, Image(4, 4, 0).data()), 0);
    EXPECT_EQ(Load(".\\data\\graphics\\rgb.bmp"), D3D_OK);
}

TEST_F(D3DXTextureTest, MissingTruncatedOrCorruptFilesFail) {
    std::vector<uint8_t> image = Image(16, 16, 0x11223344);
    ASSERT_NE(stbi_write_bmp(HostPath("whole.bmp").c_str(), 16, 16, 3, image.data()), 0);
    stbi_write_tga_with_rle = 0;
    ASSERT_NE(stbi_write_tga(HostPath("plain.tga").c_str(), 16, 16, 4, image.data()), 0);
    stbi_write_tga_with_rle = 1;
    ASSERT_NE(stbi_write_tga(HostPath("rle.tga").c_str(), 16, 16, 4, image.data()), 0);
    ASSERT_NE(stbi_write_png(HostPath("picture.png").c_str(), 16, 16, 4, image.data(), 64), 0);
    for (const char* name : {"whole.bmp", "plain.tga", "rle.tga"}) {
        std::string path = HostPath(name), cut = HostPath((std::string("cut_") + name).c_str());
        fs::copy_file(path, cut);
        fs::resize_file(cut, fs::file_size(path) - 8);
    }
    WriteBytes(HostPath("noise.tga"), std::vector<char>(200, '\x7f'));
    WriteBytes(HostPath("empty.bmp"), {});
    WriteBytes(HostPath("header.bmp"), {'B', 'M', 0, 0});

    for (const char* path : {".\\data\\graphics\\none.tga", ".\\data\\graphics\\cut_whole.bmp",
                             ".\\data\\graphics\\cut_plain.tga", ".\\data\\graphics\\cut_rle.tga",
                             ".\\data\\graphics\\noise.tga", ".\\data\\graphics\\empty.bmp",
                             ".\\data\\graphics\\header.bmp", ".\\data\\graphics\\picture.png"}) {
        EXPECT_TRUE(FAILED(Load(path))) << path;
        EXPECT_EQ(m_texture, nullptr) << path;
    }
    EXPECT_EQ(Load(".\\data\\graphics\\rle.tga"), D3D_OK);  // the uncut files load
    EXPECT_EQ(Load(".\\data\\graphics\\plain.tga"), D3D_OK);
}

// A file is decoded once and its texture shared by every load; each load
// still owns one reference. A file that changes is read again.
TEST_F(D3DXTextureTest, LoadsOfOneFileShareItsTextureUntilTheFileChanges) {
    ASSERT_NE(stbi_write_bmp(HostPath("craft.bmp").c_str(), 4, 4, 4, Image(4, 4, 0x10203040).data()), 0);
    IDirect3DTexture8* first = nullptr;
    IDirect3DTexture8* second = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileA(m_test.Device(), ".\\data\\graphics\\craft.bmp", &first), D3D_OK);
    ASSERT_EQ(D3DXCreateTextureFromFileA(m_test.Device(), ".\\DATA\\graphics\\CRAFT.bmp", &second), D3D_OK);
    EXPECT_EQ(first, second);
    first->Release();
    EXPECT_EQ(Load(".\\data\\graphics\\craft.bmp"), D3D_OK);
    EXPECT_EQ(m_texture, second);  // still alive after a load's release
    second->Release();
    EXPECT_EQ(Texel(0, 0), 0xFF102030u);

    std::vector<uint8_t> other = Image(8, 8, 0x50607080);
    fs::remove(HostPath("craft.bmp"));
    ASSERT_NE(stbi_write_bmp(HostPath("craft.bmp").c_str(), 8, 8, 4, other.data()), 0);
    fs::last_write_time(HostPath("craft.bmp"), fs::file_time_type::clock::now() + std::chrono::seconds(5));
    EXPECT_EQ(Load(".\\data\\graphics\\craft.bmp"), D3D_OK);
    EXPECT_EQ(Desc().Width, 8u);
    EXPECT_EQ(Texel(0, 0), 0xFF506070u);
}

}  // namespace
