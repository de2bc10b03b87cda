// Texture loading: BMP, TGA, PNG, JPEG and DDS through the game's paths,
// sizes made powers of two, alpha kept but for bitmaps, and every broken file
// refused.
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PlatformConfig.h"
#include "TestDevice.h"
#include "TestTempPath.h"
#include "d3d/D3DXImage.h"
#include "d3d/d3dx8.h"

namespace {

namespace fs = std::filesystem;

class D3DXTextureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(m_test.Device(), nullptr);
        m_root = TestTempPath("d3dx_texture_test");
        fs::create_directories(m_root / "data" / "graphics");
        // The configuration is shared by the whole process, so the old root has to be kept for
        // TearDown.
        m_savedRoot = GetPlatformConfig().dataRoot;
        GetPlatformConfig().dataRoot = m_root.string();
    }
    void TearDown() override {
        // Released here, while the device in m_test still exists.
        if (m_texture) m_texture->Release();
        GetPlatformConfig().dataRoot = m_savedRoot;
        fs::remove_all(m_root);
    }

    std::string HostPath(const char* name) const { return (m_root / "data" / "graphics" / name).string(); }

    // An image of w x h RGBA texels, all of one colour unless given.
    static std::vector<uint8_t> Image(int w, int h, uint32_t rgba) {
        // The colour is read from its high byte down: 0x20406080 becomes red 20, green 40, blue
        // 60, alpha 80, the byte order the picture writers expect.
        std::vector<uint8_t> bytes;
        for (int i = 0; i < w * h; ++i)
            for (int shift : {24, 16, 8, 0}) bytes.push_back(uint8_t(rgba >> shift));
        return bytes;
    }

    HRESULT Load(const char* gamePath) {
        if (m_texture) m_texture->Release();
        // Set to null before the call, so a failed load can be checked to have left no texture.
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
        // Pitch is in bytes and the texels are DWORDs, hence the division by 4. With a pitch of
        // 16, texel (3, 7) is entry 7 * 4 + 3 = 31.
        DWORD value = static_cast<const DWORD*>(locked.pBits)[y * locked.Pitch / 4 + x];
        m_texture->UnlockRect(0);
        return value;
    }

    static void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
        // The temporary stream closes the file at the end of the statement, so a load that follows
        // sees all the bytes.
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }

    // A DDS file of w x h: its pixel format's flags, four-character code, bits
    // per pixel and red, green, blue and alpha masks, then the data.
    static std::vector<char> Dds(uint32_t w, uint32_t h, uint32_t flags, const char* code, uint32_t bits,
                                 std::array<uint32_t, 4> masks, const std::vector<uint8_t>& data) {
        std::vector<char> bytes(128 + data.size());
        auto put = [&bytes](size_t at, uint32_t value) { std::memcpy(&bytes[at], &value, 4); };
        std::memcpy(bytes.data(), "DDS ", 4);
        put(4, 124);
        put(8, 0x1007);  // caps, height, width and pixel format given
        put(12, h);
        put(16, w);
        put(76, 32);
        put(80, flags);
        if (code) std::memcpy(&bytes[84], code, 4);
        put(88, bits);
        for (size_t i = 0; i < 4; ++i) put(92 + 4 * i, masks[i]);
        put(108, 0x1000);  // a texture
        std::copy(data.begin(), data.end(), bytes.begin() + 128);
        return bytes;
    }
    static const uint32_t DDS_RGB = 0x40, DDS_ALPHA = 0x1, DDS_LUMINANCE = 0x20000, DDS_FOURCC = 0x4;

    std::vector<DWORD> Row(UINT y, UINT count) const {
        std::vector<DWORD> texels;
        for (UINT x = 0; x < count; ++x) texels.push_back(Texel(x, y));
        return texels;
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
    // Texels read as alpha, red, green, blue from the high byte down, while the file's source
    // bytes were red first.
    EXPECT_EQ(Texel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(Texel(1, 0), 0xFF00FF00u);
    EXPECT_EQ(Texel(0, 1), 0xFF0000FFu);
    // The source alpha 128 arrives unchanged as 0x80.
    EXPECT_EQ(Texel(1, 1), 0x80FFFFFFu);
}

// Models made with other tools name PNG, JPEG and DDS textures.
TEST_F(D3DXTextureTest, PngAndJpegLoadWithTheirAlpha) {
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    ASSERT_NE(stbi_write_png(HostPath("pic.png").c_str(), 2, 2, 4, rgba, 8), 0);
    ASSERT_EQ(Load(".\\data\\graphics\\pic.png"), D3D_OK);
    EXPECT_EQ(Row(0, 2), (std::vector<DWORD>{0xFFFF0000u, 0xFF00FF00u}));
    EXPECT_EQ(Row(1, 2), (std::vector<DWORD>{0xFF0000FFu, 0x80FFFFFFu}));

    // A flat JPEG is near its colour everywhere, and opaque.
    ASSERT_NE(stbi_write_jpg(HostPath("pic.jpg").c_str(), 8, 8, 4, Image(8, 8, 0x3070B0FF).data(), 100), 0);
    ASSERT_EQ(Load(".\\data\\graphics\\pic.jpg"), D3D_OK);
    EXPECT_EQ(Desc().Width, 8u);
    const DWORD texel = Texel(5, 6);
    EXPECT_EQ(texel >> 24, 0xFFu);
    for (int shift : {16, 8, 0})
        EXPECT_NEAR(static_cast<int>((texel >> shift) & 0xFF), (0x3070B0 >> shift) & 0xFF, 3)
            << std::hex << texel;
}

// A JPEG whose Huffman table claims more than the 256 codes the format
// allows, or whose scan uses a table never defined, is refused before the
// image reader would write past its tables or read outside them.
TEST_F(D3DXTextureTest, AJpegWithBadHuffmanTablesIsRefused) {
    ASSERT_NE(stbi_write_jpg(HostPath("whole.jpg").c_str(), 8, 8, 4, Image(8, 8, 0x3070B0FF).data(), 90), 0);
    std::ifstream in(HostPath("whole.jpg"), std::ios::binary);
    const std::vector<char> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An AC table of 255 codes of 15 bits and 255 of 16.
    std::vector<char> oversized = {'\xFF', '\xC4', 0, 0, 0x10};
    for (int i = 0; i < 16; ++i) oversized.push_back(i < 14 ? 0 : '\xFF');
    oversized.insert(oversized.end(), 510, 0x01);
    const size_t length = oversized.size() - 2;
    oversized[2] = static_cast<char>(length >> 8);
    oversized[3] = static_cast<char>(length & 0xFF);
    std::vector<char> afterStart = whole, afterPadding = whole;
    afterStart.insert(afterStart.begin() + 2, oversized.begin(), oversized.end());
    afterPadding.insert(afterPadding.begin() + 2, oversized.begin(), oversized.end());
    afterPadding.insert(afterPadding.begin(), '\xFF');  // the reader takes fill bytes before the start too
    // The written file defines tables 0 and 1 of each class and its scan uses
    // them. Moved to tables 2 and 3 it loads; then the same scan with the
    // tables left at 0 and 1 would decode with what the last file left there.
    auto retable = [](std::vector<char> bytes, bool tables, bool scan) {
        const std::string dht = "\xFF\xC4", sos = "\xFF\xDA";
        size_t table = std::search(bytes.begin(), bytes.end(), dht.begin(), dht.end()) - bytes.begin() + 4;
        for (int t = 0; t < 4 && tables; ++t) {
            size_t codes = 0;
            for (size_t i = 1; i <= 16; ++i) codes += static_cast<unsigned char>(bytes[table + i]);
            bytes[table] = static_cast<char>(bytes[table] + 2);
            table += 17 + codes;
        }
        const size_t at = std::search(bytes.begin(), bytes.end(), sos.begin(), sos.end()) - bytes.begin();
        for (size_t c = 0; c < 3 && scan; ++c)
            bytes[at + 6 + 2 * c] = static_cast<char>(bytes[at + 6 + 2 * c] + 0x22);
        return bytes;
    };
    WriteBytes(HostPath("moved.jpg"), retable(whole, true, true));
    ASSERT_EQ(Load(".\\data\\graphics\\moved.jpg"), D3D_OK);
    const std::vector<char> undefinedTables = retable(whole, false, true);
    const struct {
        const char* name;
        const std::vector<char>& bytes;
    } cases[] = {
        {"undefined.jpg", undefinedTables}, {"oversized.jpg", afterStart}, {"padded.jpg", afterPadding}};
    for (const auto& c : cases) {
        WriteBytes(HostPath(c.name), c.bytes);
        EXPECT_TRUE(FAILED(Load((std::string(".\\data\\graphics\\") + c.name).c_str()))) << c.name;
    }
    EXPECT_EQ(Load(".\\data\\graphics\\whole.jpg"), D3D_OK);
    // A large flat picture codes many pixels a byte, and loads.
    ASSERT_NE(
        stbi_write_jpg(HostPath("flat.jpg").c_str(), 512, 512, 4, Image(512, 512, 0x3070B0FF).data(), 50), 0);
    EXPECT_EQ(Load(".\\data\\graphics\\flat.jpg"), D3D_OK);
}

// Decodes the bytes in this process and exits 0 when the peak memory grew by
// less than 64 MB, 1 otherwise.
void DecodeWithinMemory(const std::vector<unsigned char>& bytes) {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages >> pages;  // resident
    const long before = pages * (sysconf(_SC_PAGESIZE) / 1024);
    D3DXImage image;
    D3DXDecodeImage(bytes, &image);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::exit(usage.ru_maxrss - before < 64 * 1024 ? 0 : 1);
}

// A small JPEG whose frame claims 8192 x 8192 pixels, far more than its bytes
// could code, is refused before the reader makes room for them all.
TEST(D3DXTextureDeathTest, ASmallJpegClaimingAVastPictureIsRefusedUnread) {
    const std::string path = TestTempPath("vast.jpg");
    ASSERT_NE(stbi_write_jpg(path.c_str(), 8, 8, 3, std::vector<uint8_t>(8 * 8 * 3, 0x40).data(), 90), 0);
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    const std::vector<unsigned char> frame = {0xFF, 0xC0};
    const size_t sof = std::search(bytes.begin(), bytes.end(), frame.begin(), frame.end()) - bytes.begin();
    ASSERT_LT(sof + 8, bytes.size());
    for (size_t side : {sof + 5, sof + 7}) bytes[side] = 0x20, bytes[side + 1] = 0;
    EXPECT_EXIT(DecodeWithinMemory(bytes), testing::ExitedWithCode(0), "");
}

// A run-length coded TGA of 4097 x 4097, some 650 KB, would round up to 8192 x 8192 texels: it is
// refused before it is decoded, where decoding and scaling it took some 600 MB.
TEST(D3DXTextureDeathTest, APictureThatRoundsUpTooLargeIsRefusedUndecoded) {
    const int side = 4097;
    std::vector<unsigned char> bytes(18, 0);
    bytes[2] = 10;  // run-length coded true colour
    bytes[12] = bytes[14] = side & 0xff;
    bytes[13] = bytes[15] = side >> 8;
    bytes[16] = 32;
    bytes[17] = 0x28;  // 8 alpha bits, rows from the top
    for (size_t left = size_t(side) * side; left > 0; left -= std::min<size_t>(left, 128)) {
        bytes.push_back(static_cast<unsigned char>(0x80 | (std::min<size_t>(left, 128) - 1)));
        bytes.insert(bytes.end(), {0x40, 0x80, 0xC0, 0xFF});
    }
    EXPECT_EXIT(DecodeWithinMemory(bytes), testing::ExitedWithCode(0), "");
    D3DXImage image;
    EXPECT_FALSE(D3DXDecodeImage(bytes, &image));
}

TEST_F(D3DXTextureTest, UncompressedDdsOfAnyMasksLoad) {
    const struct {
        const char* what;
        std::vector<char> file;
        std::vector<DWORD> top;  // the first row's two texels
    } cases[] = {
        {"A8R8G8B8",
         Dds(2, 2, DDS_RGB | DDS_ALPHA, nullptr, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
             {0x30, 0x20, 0x10, 0x80, 0xFF, 0x00, 0x00, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}),
         {0x80102030u, 0xFF0000FFu}},
        {"X8R8G8B8 without an alpha mask is opaque",
         Dds(2, 2, DDS_RGB, nullptr, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000},
             {0x30, 0x20, 0x10, 0x00, 0xFF, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}),
         {0xFF102030u, 0xFF0000FFu}},
        {"R8G8B8",
         Dds(2, 2, DDS_RGB, nullptr, 24, {0xFF0000, 0xFF00, 0xFF, 0}, std::vector<uint8_t>(12, 0x40)),
         {0xFF404040u, 0xFF404040u}},
        {"R5G6B5",
         Dds(2, 2, DDS_RGB, nullptr, 16, {0xF800, 0x7E0, 0x1F, 0}, {0x00, 0xF8, 0xE0, 0x07, 0, 0, 0, 0}),
         {0xFFFF0000u, 0xFF00FF00u}},
        {"A1R5G5B5",
         Dds(2, 2, DDS_RGB | DDS_ALPHA, nullptr, 16, {0x7C00, 0x3E0, 0x1F, 0x8000},
             {0x1F, 0x80, 0x1F, 0x00, 0, 0, 0, 0}),
         {0xFF0000FFu, 0x000000FFu}},
        {"L8",
         Dds(2, 2, DDS_LUMINANCE, nullptr, 8, {0xFF, 0, 0, 0}, {0x00, 0x99, 0, 0}),
         {0xFF000000u, 0xFF999999u}},
    };
    for (const auto& c : cases) {
        const std::string name = "plain" + std::to_string(&c - cases) + ".dds";
        WriteBytes(HostPath(name.c_str()), c.file);
        ASSERT_EQ(Load((".\\data\\graphics\\" + name).c_str()), D3D_OK) << c.what;
        EXPECT_EQ(Row(0, 2), c.top) << c.what;
    }
}

// Two 4 x 4 blocks side by side: the first of each kind picks, pixel by
// pixel along its top row, colour 0, 1, 2 and 3 (red, blue, and the two
// thirds between them); DXT1's second block has its smaller colour first,
// which makes colour 2 the half and colour 3 transparent.
TEST_F(D3DXTextureTest, BlockCompressedDdsLoad) {
    const std::vector<uint8_t> fourColours = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
    const std::vector<uint8_t> threeColours = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0, 0, 0};
    std::vector<uint8_t> dxt1 = fourColours;
    dxt1.insert(dxt1.end(), threeColours.begin(), threeColours.end());
    // DXT3: 4-bit alphas 15, 8, 0, 1 along the top row; DXT5: end alphas 255
    // and 0, then choices 0, 1, 2 and 7 along the top row.
    std::vector<uint8_t> dxt3 = {0x8F, 0x10, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> dxt5 = {0xFF, 0x00, 0x88, 0x0E, 0, 0, 0, 0};
    for (std::vector<uint8_t>* blocks : {&dxt3, &dxt5}) {
        blocks->insert(blocks->end(), fourColours.begin(), fourColours.end());
        const std::vector<uint8_t> first = *blocks;
        blocks->insert(blocks->end(), first.begin(), first.end());
    }
    const struct {
        const char* code;
        const std::vector<uint8_t>& blocks;
        std::vector<DWORD> top;
    } cases[] = {
        {"DXT1",
         dxt1,
         {0xFFFF0000u, 0xFF0000FFu, 0xFFAA0055u, 0xFF5500AAu, 0xFF0000FFu, 0xFFFF0000u, 0xFF7F007Fu,
          0x00000000u}},
        {"DXT3", dxt3, {0xFFFF0000u, 0x880000FFu, 0x00AA0055u, 0x115500AAu}},
        {"DXT5", dxt5, {0xFFFF0000u, 0x000000FFu, 0xDAAA0055u, 0x245500AAu}},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.code) + ".dds";
        WriteBytes(HostPath(name.c_str()), Dds(8, 4, DDS_FOURCC, c.code, 0, {}, c.blocks));
        ASSERT_EQ(Load((".\\data\\graphics\\" + name).c_str()), D3D_OK) << c.code;
        EXPECT_EQ(Desc().Width, 8u);
        EXPECT_EQ(Row(0, static_cast<UINT>(c.top.size())), c.top) << c.code;
    }
    // A picture of 3 x 5 texels takes two rows of blocks, partly, and is scaled up.
    WriteBytes(HostPath("odd.dds"), Dds(3, 5, DDS_FOURCC, "DXT1", 0, {}, std::vector<uint8_t>(16, 0)));
    ASSERT_EQ(Load(".\\data\\graphics\\odd.dds"), D3D_OK);
    EXPECT_EQ(Desc().Width, 4u);
    EXPECT_EQ(Desc().Height, 8u);
}

TEST_F(D3DXTextureTest, SidesAreScaledUpToPowersOfTwo) {
    // One colour throughout, so the filter used for scaling cannot change the expected texel.
    std::vector<uint8_t> image = Image(3, 5, 0x20406080);
    ASSERT_NE(stbi_write_tga(HostPath("odd.tga").c_str(), 3, 5, 4, image.data()), 0);
    ASSERT_EQ(Load(".\\data\\graphics\\odd.tga"), D3D_OK);
    // 3 goes up to 4 and 5 up to 8, each side on its own, so the proportions may change.
    EXPECT_EQ(Desc().Width, 4u);
    EXPECT_EQ(Desc().Height, 8u);
    // The last texel lies outside the 3 x 5 source; padding instead of scaling would leave another
    // colour here.
    EXPECT_EQ(Texel(3, 7), 0x80204060u);  // the picture fills the texture, alpha kept
}

TEST_F(D3DXTextureTest, BitmapsAreOpaqueAndNamesMatchWithoutCase) {
    std::vector<uint8_t> image = Image(4, 4, 0x10203040);
    ASSERT_NE(stbi_write_bmp(HostPath("ground.bmp").c_str(), 4, 4, 4, image.data()), 0);
    // The file on disk is in lower case, so the lookup must match folder and file names itself
    // where the file system tells case apart.
    ASSERT_EQ(Load(".\\DATA\\Graphics\\Ground.BMP"), D3D_OK);
    // The pixels were given alpha 0x40, yet the texture is fully opaque.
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
    ASSERT_NE(stbi_write_jpg(HostPath("picture.jpg").c_str(), 16, 16, 4, image.data(), 90), 0);
    WriteBytes(HostPath("blocks.dds"), Dds(16, 16, DDS_FOURCC, "DXT5", 0, {}, std::vector<uint8_t>(256, 0)));
    for (const char* name :
         {"whole.bmp", "plain.tga", "rle.tga", "picture.png", "picture.jpg", "blocks.dds"}) {
        std::string path = HostPath(name), cut = HostPath((std::string("cut_") + name).c_str());
        fs::copy_file(path, cut);
        fs::resize_file(cut, fs::file_size(path) - 8);
    }
    WriteBytes(HostPath("noise.tga"), std::vector<char>(200, '\x7f'));
    WriteBytes(HostPath("empty.bmp"), {});
    WriteBytes(HostPath("header.bmp"), {'B', 'M', 0, 0});
    const std::array<uint32_t, 4> argb = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    WriteBytes(HostPath("header.dds"), {'D', 'D', 'S', ' ', 124, 0, 0, 0});
    WriteBytes(HostPath("dxt2.dds"), Dds(4, 4, DDS_FOURCC, "DXT2", 0, {}, std::vector<uint8_t>(16, 0)));
    WriteBytes(HostPath("dx10.dds"), Dds(4, 4, DDS_FOURCC, "DX10", 0, {}, std::vector<uint8_t>(256, 0)));
    WriteBytes(HostPath("odd_bits.dds"), Dds(4, 4, DDS_RGB, nullptr, 12, argb, std::vector<uint8_t>(64, 0)));
    WriteBytes(HostPath("empty.dds"), Dds(0, 4, DDS_RGB, nullptr, 32, argb, {}));
    WriteBytes(HostPath("vast.dds"), Dds(8193, 1, DDS_FOURCC, "DXT1", 0, {}, std::vector<uint8_t>(16400, 0)));

    for (const char* path :
         {".\\data\\graphics\\none.tga", ".\\data\\graphics\\cut_whole.bmp",
          ".\\data\\graphics\\cut_plain.tga", ".\\data\\graphics\\cut_rle.tga",
          ".\\data\\graphics\\noise.tga", ".\\data\\graphics\\empty.bmp", ".\\data\\graphics\\header.bmp",
          ".\\data\\graphics\\cut_picture.png", ".\\data\\graphics\\cut_picture.jpg",
          ".\\data\\graphics\\cut_blocks.dds", ".\\data\\graphics\\header.dds", ".\\data\\graphics\\dxt2.dds",
          ".\\data\\graphics\\dx10.dds", ".\\data\\graphics\\odd_bits.dds", ".\\data\\graphics\\empty.dds",
          ".\\data\\graphics\\vast.dds"}) {
        EXPECT_TRUE(FAILED(Load(path))) << path;
        EXPECT_EQ(m_texture, nullptr) << path;
    }
    for (const char* path :
         {".\\data\\graphics\\rle.tga", ".\\data\\graphics\\plain.tga", ".\\data\\graphics\\picture.png",
          ".\\data\\graphics\\picture.jpg", ".\\data\\graphics\\blocks.dds"})
        EXPECT_EQ(Load(path), D3D_OK) << path;  // the uncut files load
}

// A file is decoded once and its texture shared by every load; each load
// still owns one reference. A file that changes is read again.
TEST_F(D3DXTextureTest, LoadsOfOneFileShareItsTextureUntilTheFileChanges) {
    ASSERT_NE(stbi_write_bmp(HostPath("craft.bmp").c_str(), 4, 4, 4, Image(4, 4, 0x10203040).data()), 0);
    IDirect3DTexture8* first = nullptr;
    IDirect3DTexture8* second = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileA(m_test.Device(), ".\\data\\graphics\\craft.bmp", &first), D3D_OK);
    ASSERT_EQ(D3DXCreateTextureFromFileA(m_test.Device(), ".\\DATA\\graphics\\CRAFT.bmp", &second), D3D_OK);
    // The two names differ in case only and must lead to the same shared texture.
    EXPECT_EQ(first, second);
    // Gives back one reference; the texture lives on through the one held by second.
    first->Release();
    EXPECT_EQ(Load(".\\data\\graphics\\craft.bmp"), D3D_OK);
    EXPECT_EQ(m_texture, second);  // still alive after a load's release
    second->Release();
    // Readable after both first and second were released, since m_texture holds a reference of its
    // own.
    EXPECT_EQ(Texel(0, 0), 0xFF102030u);

    std::vector<uint8_t> other = Image(8, 8, 0x50607080);
    fs::remove(HostPath("craft.bmp"));
    ASSERT_NE(stbi_write_bmp(HostPath("craft.bmp").c_str(), 8, 8, 4, other.data()), 0);
    // The time is moved five seconds ahead so the change shows even where file times are coarse or
    // the rewrite falls in the same tick.
    fs::last_write_time(HostPath("craft.bmp"), fs::file_time_type::clock::now() + std::chrono::seconds(5));
    EXPECT_EQ(Load(".\\data\\graphics\\craft.bmp"), D3D_OK);
    // The new size proves the file was decoded again; the shared copy was 4 x 4.
    EXPECT_EQ(Desc().Width, 8u);
    EXPECT_EQ(Texel(0, 0), 0xFF506070u);
}

}  // namespace
