// The game's pictures as the game gets them: loaded from data/graphics by
// its own texture loader on the real device, and drawn where it matters.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestDevice.h"
#include "d3d/d3dx8.h"

namespace {

// The texels of one loaded texture, as 0xAARRGGBB.
struct Texels {
    // A failed load leaves both at 0 and the texel list empty, so tests assert the size before
    // they read a texel.
    UINT width = 0, height = 0;
    // Row after row from the top with no padding, so the texel at x, y has index y * width + x.
    std::vector<uint32_t> argb;

    // There is no range check, so the caller keeps x and y inside the picture. The cast makes the
    // multiplication unsigned and as wide as the index.
    uint32_t At(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
    int Alpha(int x, int y) const { return At(x, y) >> 24; }
    // The strongest of the three colour channels.
    int Light(int x, int y) const {
        uint32_t c = At(x, y);
        int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        return r > g ? (r > b ? r : b) : (g > b ? g : b);
    }
};

struct Rect {
    int left, top, right, bottom;  // right and bottom exclusive
};

// Calls f(x, y) for every texel on the outermost ring of the rectangle.
template <class F>
void ForRing(const Rect& r, F f) {
    // The top and bottom rows include the corners, and the side loop below leaves them out, so a
    // corner isn't counted twice. A rectangle 4 wide and 3 high gives 8 calls here and 2 there,
    // which is its whole ring of 10. This needs at least two rows and two columns.
    for (int x = r.left; x < r.right; ++x) {
        f(x, r.top);
        f(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        f(r.left, y);
        f(r.right - 1, y);
    }
}

template <class F>
void ForAll(const Rect& r, F f) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) f(x, y);
}

// How many texels of the ring fail the test, and where the first one is.
template <class Bad>
std::string RingFaults(const Rect& r, Bad bad) {
    // The callback returns true for a texel that breaks the rule. With no such texel the result is
    // an empty string, so a test compares with "" and a failure prints something like "3 texels
    // first at 0,5".
    int count = 0;
    std::string first;
    ForRing(r, [&](int x, int y) {
        if (!bad(x, y)) return;
        // First means first in the order ForRing walks, which takes the top and bottom rows
        // together before the sides.
        if (count++ == 0) first = " first at " + std::to_string(x) + "," + std::to_string(y);
    });
    return count ? std::to_string(count) + " texels" + first : "";
}

// The path is relative, so the tests have to run from the directory that holds data.
std::string GamePath(const std::string& name) { return ".\\data\\graphics\\" + name; }

class ImageContentTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(m_test.Device(), nullptr) << SDL_GetError(); }

    // The caller owns the returned texture and must release it. A failed load is reported here
    // with the file name and gives null, so the caller still has to check before using it.
    IDirect3DTexture8* LoadTexture(const std::string& name) {
        IDirect3DTexture8* texture = nullptr;
        HRESULT result = D3DXCreateTextureFromFileA(m_test.Device(), GamePath(name).c_str(), &texture);
        EXPECT_EQ(result, D3D_OK) << name;
        return SUCCEEDED(result) ? texture : nullptr;
    }

    // Copies the top level into plain memory and releases the texture, so the result outlives it.
    // When loading or locking fails the result is 0 by 0, which the size checks in the tests
    // catch.
    Texels Load(const std::string& name) {
        Texels t;
        IDirect3DTexture8* texture = LoadTexture(name);
        if (!texture) return t;
        D3DSURFACE_DESC desc{};
        texture->GetLevelDesc(0, &desc);
        D3DLOCKED_RECT locked{};
        if (texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
            t.width = desc.Width;
            t.height = desc.Height;
            // The pitch is in bytes, so it is divided by 4 to step in texels. This reads a texel
            // as four bytes and therefore needs a 32-bit format. Going through the pitch drops any
            // padding at the end of a row.
            for (UINT y = 0; y < desc.Height; ++y)
                for (UINT x = 0; x < desc.Width; ++x)
                    t.argb.push_back(static_cast<const uint32_t*>(locked.pBits)[y * locked.Pitch / 4 + x]);
            texture->UnlockRect(0);
        }
        texture->Release();
        return t;
    }

    // The test framework builds a new fixture for each test, so no device state carries over from
    // one test to the next. Textures are released before this member is destroyed.
    D3DTestDevice m_test;
};

// ---------------------------------------------------------------- every file

enum class Use {
    Blended,   // a TGA drawn with its alpha: clear and solid texels both
    Opaque,    // a picture drawn as it is
    Additive,  // drawn adding its colour: black all round
    Beam,      // additive, black down both sides and at the far (bottom) end
};

struct Picture {
    const char* name;
    // The exact size in texels. The font and atlas tests below rely on 256 when they turn texels
    // into positions.
    UINT width, height;
    // Selects which of the alpha and edge rules in the next test apply to the picture.
    Use use;
};

const Picture PICTURES[] = {
    {"font.tga", 256, 256, Use::Blended},       {"st1common.tga", 256, 256, Use::Blended},
    {"lanternfox.tga", 512, 128, Use::Blended}, {"vizar.bmp", 256, 128, Use::Additive},
    {"light.bmp", 64, 256, Use::Beam},          {"light2.bmp", 256, 256, Use::Additive},
    {"loading.bmp", 256, 32, Use::Opaque},      {"stage3.bmp", 512, 512, Use::Opaque},
    {"ground.bmp", 256, 256, Use::Opaque},      {"cloud.bmp", 256, 256, Use::Additive},
    {"craft.bmp", 256, 256, Use::Opaque},
};

TEST_F(ImageContentTest, EveryPictureLoadsWithTheSizeAndEdgesItIsDrawnWith) {
    for (const Picture& p : PICTURES) {
        SCOPED_TRACE(p.name);
        Texels t = Load(p.name);
        // These two are fatal because the code below reads texels at positions that follow from
        // the size.
        ASSERT_EQ(t.width, p.width);
        ASSERT_EQ(t.height, p.height);
        Rect all{0, 0, static_cast<int>(t.width), static_cast<int>(t.height)};
        int clear = 0, solid = 0, lit = 0;
        ForAll(all, [&](int x, int y) {
            // The comparisons add 0 or 1, so the three sums are texel counts. A half-transparent
            // texel is neither clear nor solid.
            clear += t.Alpha(x, y) == 0;
            solid += t.Alpha(x, y) == 255;
            lit += t.Light(x, y) > 64;
        });
        EXPECT_GT(lit, 0) << "nothing to see";
        if (p.use == Use::Blended) {
            EXPECT_GT(clear, 0);
            EXPECT_GT(solid, 0);
        } else {
            // Outside the blended pictures no texel may have any transparency, so the solid count
            // has to equal the area, for example 256 * 32 = 8192 for loading.bmp.
            EXPECT_EQ(solid, static_cast<int>(t.width * t.height));
        }
        if (p.use == Use::Additive) {
            // Adding black changes nothing on the screen, so a black ring keeps the outline of the
            // quad from showing.
            EXPECT_EQ(RingFaults(all, [&](int x, int y) { return t.Light(x, y) != 0; }), "") << "not black";
        }
        if (p.use == Use::Beam) {
            // the top row is the lamp end, lit on purpose
            EXPECT_EQ(RingFaults(all, [&](int x, int y) { return y > 0 && t.Light(x, y) != 0; }), "");
            // Compares two texels in the middle column: for the 64 by 256 beam these are (32, 4)
            // near the lamp and (32, 128) halfway down. It shows that the light falls off along
            // the beam, which the edge check can't tell.
            EXPECT_GT(t.Light(all.right / 2, 4), t.Light(all.right / 2, all.bottom / 2))
                << "brightest at the lamp";
        }
    }
}

TEST_F(ImageContentTest, MissingPictureFailsToLoad) {
    IDirect3DTexture8* texture = nullptr;
    // A failed HRESULT is negative. The pointer must also stay null, so a caller that tests only
    // the pointer notices the failure too.
    EXPECT_LT(D3DXCreateTextureFromFileA(m_test.Device(), GamePath("nothing.bmp").c_str(), &texture), 0);
    EXPECT_EQ(texture, nullptr);
}

// ---------------------------------------------------------------- font

const char GAME_CHARACTERS[] = "0123456789:<ABCDEFGHIJKLMNOPQRSTUVWXYZ";

Rect FontCell(char c) {
    // The cells follow the character codes from '0' on, eight to a row. 'A' is 17 places after
    // '0', which gives column 1 and row 2, so its cell starts at (32, 64). The codes between '<'
    // and 'A' keep their cells too, although the tests don't look at them.
    int i = c - '0';
    return {i % 8 * 32, i / 8 * 32, i % 8 * 32 + 32, i / 8 * 32 + 32};
}

TEST_F(ImageContentTest, FontCellsHoldWhiteGlyphsWithADarkRimAndClearEdges) {
    Texels t = Load("font.tga");
    ASSERT_EQ(t.width, 256u);
    for (const char* c = GAME_CHARACTERS; *c; ++c) {
        SCOPED_TRACE(std::string(1, *c));
        Rect cell = FontCell(*c);
        int white = 0, rim = 0;
        ForAll(cell, [&](int x, int y) {
            // Soft texels on the border of a stroke are skipped, so both counts rest on fully
            // opaque texels.
            if (t.Alpha(x, y) != 255) return;
            white += t.Light(x, y) >= 0xE0;
            rim += t.Light(x, y) < 0x40;
        });
        // A cell has 1024 texels; the minimum asks that strokes and rim exist, not that they have
        // a certain shape.
        EXPECT_GE(white, 16);
        EXPECT_GE(rim, 16);
        // nothing reaches the cell's edge, so neighbours never bleed in
        EXPECT_EQ(RingFaults(cell, [&](int x, int y) { return t.Alpha(x, y) != 0; }), "");
    }
}

// Draws a character the way the font does: a quad of the cell, blended by
// its alpha over a grey ground, point-sampled; returns the drawn pixels.
class FontDrawTest : public ImageContentTest {
  protected:
    void SetUp() override {
        // The base fixture checks the device first, which the texture load and all the state calls
        // below need.
        ImageContentTest::SetUp();
        m_font = LoadTexture("font.tga");
        ASSERT_NE(m_font, nullptr);
        IDirect3DDevice8* d = m_test.Device();
        d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, GROUND, 1.0f, 0);
        d->BeginScene();
        // The states set from here on stay in force for all Draw calls of the test; Draw itself
        // changes none of them.
        d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        // With this pair a pixel becomes texel * alpha + ground * (1 - alpha), so clear texels
        // leave the grey untouched and solid ones replace it.
        d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        // Texture and vertex colour are multiplied, for alpha as well. The vertices are opaque
        // white, so the texel comes through unchanged.
        d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        d->SetTexture(0, m_font);
        d->SetVertexShader(SCREEN_FVF);
    }
    void TearDown() override {
        // The check is needed because TearDown still runs after a fatal failure in SetUp, when the
        // font may never have been loaded.
        if (m_font) m_font->Release();
    }

    std::vector<uint32_t> Draw(char c, float size) {
        Rect cell = FontCell(c);
        float u0 = cell.left / 256.0f, v0 = cell.top / 256.0f, u1 = u0 + 0.125f, v1 = v0 + 0.125f;
        const float x = 100, y = 100;
        ScreenVertex v[4] = {{x, y, 0, 1, 0xFFFFFFFF, u0, v0},
                             {x + size, y, 0, 1, 0xFFFFFFFF, u1, v0},
                             {x + size, y + size, 0, 1, 0xFFFFFFFF, u1, v1},
                             {x, y + size, 0, 1, 0xFFFFFFFF, u0, v1}};
        m_test.Device()->Clear(0, nullptr, D3DCLEAR_TARGET, GROUND, 1.0f, 0);
        m_test.Device()->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, v, sizeof(ScreenVertex));
        std::vector<uint32_t> pixels;
        for (int py = 0; py < size; ++py)
            for (int px = 0; px < size; ++px)
                pixels.push_back(D3DTestDevice::ReadPixel(m_test.Device(), 100 + px, 100 + py) & 0xFFFFFF);
        return pixels;
    }

    // Mid grey lies between the two limits of the test below, so bare ground counts neither as
    // white stroke nor as dark rim.
    static constexpr DWORD GROUND = 0xFF808080;
    IDirect3DTexture8* m_font = nullptr;
};

TEST_F(FontDrawTest, EveryGlyphKeepsItsWhiteStrokesAndRimAtBothSizesAndStaysDistinct) {
    for (float size : {32.0f, 16.0f}) {
        // Starts empty for each size, so glyphs are compared only with others drawn at the same
        // size.
        std::vector<std::vector<uint32_t>> drawn;
        for (const char* c = GAME_CHARACTERS; *c; ++c) {
            SCOPED_TRACE(std::string(1, *c) + " at " + std::to_string(static_cast<int>(size)));
            std::vector<uint32_t> pixels = Draw(*c, size);
            int white = 0, rim = 0;
            for (uint32_t p : pixels) {
                // Red and blue are tested and green is not; both must be high for a stroke and low
                // for the rim.
                white += ((p >> 16) & 0xFF) >= 0xE0 && (p & 0xFF) >= 0xE0;
                rim += ((p >> 16) & 0xFF) < 0x40 && (p & 0xFF) < 0x50;
            }
            // At half size a glyph covers a quarter of the pixels, so the minimum drops from 16 to
            // 4.
            int minimum = size == 32 ? 16 : 4;
            EXPECT_GE(white, minimum);
            EXPECT_GE(rim, minimum);
            // Compares with each glyph drawn earlier, so over the whole loop every pair is checked
            // once. A single differing pixel is enough to pass.
            for (size_t k = 0; k < drawn.size(); ++k)
                EXPECT_NE(drawn[k], pixels) << "looks like " << GAME_CHARACTERS[k];
            drawn.push_back(pixels);
        }
    }
}

// ---------------------------------------------------------------- atlas

struct Region {
    const char* what;
    Rect texels;
    // Decides what counts as visible: brightness for parts added to the screen, alpha for blended
    // ones.
    bool additive;
};

// The parts of st1common.tga the game samples.
const Region ATLAS[] = {
    {"centre shot", {0, 0, 32, 32}, false},
    {"side shot", {32, 8, 48, 32}, false},
    {"aimed bullet, first frame", {72, 0, 88, 16}, false},
    {"aimed bullet, second frame", {72, 16, 88, 32}, false},
    {"spinning bullet", {88, 0, 104, 16}, false},
    {"lives icon", {96, 0, 143, 47}, false},
    {"missile item", {64, 32, 96, 64}, false},
    {"missile head", {0, 33, 64, 96}, true},
};

TEST_F(ImageContentTest, AtlasRegionsHoldTheirPicturesWithNothingAtTheQuadEdges) {
    Texels t = Load("st1common.tga");
    ASSERT_EQ(t.width, 256u);
    ASSERT_EQ(t.height, 256u);
    for (const Region& r : ATLAS) {
        SCOPED_TRACE(r.what);
        int strongest = 0;
        ForAll(r.texels, [&](int x, int y) {
            // The same measure serves the peak here and the ring below, so a region has to be
            // strong somewhere inside and exactly zero along its border.
            int v = r.additive ? t.Light(x, y) : t.Alpha(x, y);
            if (v > strongest) strongest = v;
        });
        // Blended parts need a fully opaque texel, while a glow may peak slightly below full
        // brightness.
        EXPECT_GE(strongest, r.additive ? 0xF0 : 0xFF);
        EXPECT_EQ(
            RingFaults(r.texels,
                       [&](int x, int y) { return r.additive ? t.Light(x, y) != 0 : t.Alpha(x, y) != 0; }),
            "");
    }
}

TEST_F(ImageContentTest, SpinningBulletLeavesTheLivesIconCornerClear) {
    Texels t = Load("st1common.tga");
    ASSERT_EQ(t.width, 256u);
    int covered = 0;
    // The rectangles of the spinning bullet (x 88 to 103) and the lives icon (x 96 to 142) overlap
    // in these 8 columns and 16 rows. Anything drawn there would appear in both, so the strip has
    // to stay empty.
    ForAll({96, 0, 104, 16}, [&](int x, int y) { covered += t.Alpha(x, y) != 0; });
    EXPECT_EQ(covered, 0);
}

TEST_F(ImageContentTest, ExplosionFlashIsBrightInTheMiddleAndBlackAtItsEdges) {
    Texels t = Load("st1common.tga");
    ASSERT_EQ(t.width, 256u);
    // (192, 64) is the centre of the flash rectangle, which spans x 128 to 255 and y 0 to 127.
    EXPECT_GE(t.Light(192, 64), 0xF0);
    // The flash is the upper right quarter, drawn additively on a square
    // soon wider than the screen: every edge black, and black too in the
    // corner the lives icon's rectangle reaches into.
    EXPECT_EQ(RingFaults({128, 0, 256, 128}, [&](int x, int y) { return t.Light(x, y) != 0; }), "");
    int lit = 0;
    // The icon ends before x = 143 and y = 47, so this block covers the whole overlap with one
    // texel to spare on each of those sides.
    ForAll({128, 0, 144, 48}, [&](int x, int y) { lit += t.Light(x, y) != 0; });
    EXPECT_EQ(lit, 0);
}

// ---------------------------------------------------------------- tiling

// Mean difference between two texel lines, over the three colour channels.
double LineDifference(const Texels& t, bool columns, int a, int b) {
    // A column is as long as the picture is high, and a row as long as it is wide.
    int length = columns ? t.height : t.width;
    double sum = 0;
    for (int i = 0; i < length; ++i) {
        uint32_t p = columns ? t.At(a, i) : t.At(i, a);
        uint32_t q = columns ? t.At(b, i) : t.At(i, b);
        // Shifts of 0, 8 and 16 pick blue, green and red; alpha is left out.
        for (int shift = 0; shift < 24; shift += 8)
            sum += std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
    }
    // The mean per channel keeps the result between 0 and 255 whatever the line length.
    return sum / (3.0 * length);
}

TEST_F(ImageContentTest, TerrainAndHullTexturesRepeatWithoutSeams) {
    for (const char* name : {"ground.bmp", "craft.bmp"}) {
        SCOPED_TRACE(name);
        Texels t = Load(name);
        ASSERT_EQ(t.width, 256u);
        for (bool columns : {true, false}) {
            double inside = 0;
            // Averages the step over the 255 neighbouring pairs inside the picture, which tells
            // how rough the texture is by itself.
            for (int k = 0; k < 255; ++k) inside += LineDifference(t, columns, k, k + 1);
            inside /= 255;
            EXPECT_LE(LineDifference(t, columns, 255, 0), 2.0 * inside + 1.0);
        }
    }
}

// ---------------------------------------------------------------- icons

TEST(ImageIconTest, TheSmallWindowIconIsASixteenColourBitmap) {
    const char* path = "data/graphics/icon16.bmp";
    FILE* file = std::fopen(path, "rb");
    ASSERT_NE(file, nullptr);
    unsigned char header[54] = {};
    ASSERT_EQ(std::fread(header, 1, sizeof header, file), sizeof header);
    std::fclose(file);
    EXPECT_EQ(header[0], 'B');
    EXPECT_EQ(header[1], 'M');
    EXPECT_EQ(header[28] | header[29] << 8, 4) << "bits per pixel";

    SDL_Surface* icon = SDL_LoadBMP(path);
    ASSERT_NE(icon, nullptr) << SDL_GetError();
    EXPECT_EQ(icon->w, 16);
    EXPECT_EQ(icon->h, 16);
    ASSERT_NE(icon->format->palette, nullptr);
    EXPECT_EQ(icon->format->palette->ncolors, 16);
    SDL_FreeSurface(icon);
}

// The large window icon is the desktop's 128-pixel icon, alpha and all.
TEST(ImageIconTest, TheLargeWindowIconIsTheDesktopsIconAt128Pixels) {
    SDL_Surface* loaded = SDL_LoadBMP("data/graphics/icon128.bmp");
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    SDL_Surface* icon = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(icon, nullptr);
    int width = 0, height = 0, channels = 0;
    unsigned char* desktop = stbi_load("dist/icons/hicolor/128x128/apps/io.github.zephyrdash.Zephyrdash.png",
                                       &width, &height, &channels, 4);
    ASSERT_NE(desktop, nullptr);
    ASSERT_EQ(icon->w, 128);
    ASSERT_EQ(icon->h, 128);
    ASSERT_EQ(width, 128);
    ASSERT_EQ(height, 128);
    int differing = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128 * 4; ++x)
            differing += static_cast<const unsigned char*>(icon->pixels)[y * icon->pitch + x] !=
                         desktop[y * 128 * 4 + x];
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(desktop[3], 0) << "transparent outside the rounded tile";
    stbi_image_free(desktop);
    SDL_FreeSurface(icon);
}

}  // namespace
