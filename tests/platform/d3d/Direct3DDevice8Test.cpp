// The device drawn through on the offscreen driver, pixels read back.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestDevice.h"
#include "TestTempPath.h"
#include "d3d/Direct3DDevice8.h"
#include "d3d/d3dx8.h"

namespace {

// Draws through the device into an offscreen 640 x 480 target and compares single pixels read back
// from it. The fixture clears the target to this black, opens a scene and selects the screen-space
// vertex format, so tests can draw at once; a test that presents has to end the scene first. The
// lighting fixture builds on it with identity transforms, a material and a triangle that covers
// the whole target. Tests outside the fixtures cover fitting the picture into a window and
// creating or destroying devices.
const DWORD BLACK = 0xFF000000;

class D3DDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(m_test.Device(), nullptr) << SDL_GetError();
        m_device = m_test.Device();
        // Depth is cleared to 1, the farthest value, so the first draw of a test is not hidden.
        ASSERT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BLACK, 1.0f, 0), D3D_OK);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        m_device->SetVertexShader(SCREEN_FVF);
        // With culling off, the winding of the helper quads does not matter. The culling test sets
        // its own modes.
        m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    }

    // A screen-space quad as a fan of two triangles.
    void Quad(float left, float top, float right, float bottom, DWORD color, float z = 0.0f) {
        // Corners run clockwise from the top left, and the texture coordinates go from 0 to 1
        // across the quad, so the whole texture is laid over it once.
        ScreenVertex v[4] = {{left, top, z, 1, color, 0, 0},
                             {right, top, z, 1, color, 1, 0},
                             {right, bottom, z, 1, color, 1, 1},
                             {left, bottom, z, 1, color, 0, 1}};
        ASSERT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, v, sizeof(ScreenVertex)), D3D_OK);
    }

    // The texels come row by row from the top and must number width * height. The caller owns the
    // returned reference and has to release it.
    IDirect3DTexture8* MakeTexture(UINT width, UINT height, const std::vector<DWORD>& texels) {
        IDirect3DTexture8* texture = nullptr;
        EXPECT_EQ(m_device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
                  D3D_OK);
        D3DLOCKED_RECT locked;
        EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        // Rows are placed by the pitch and not by the width, since a locked row may be longer than
        // its texels.
        for (UINT y = 0; y < height; ++y)
            for (UINT x = 0; x < width; ++x)
                static_cast<DWORD*>(locked.pBits)[y * locked.Pitch / 4 + x] = texels[y * width + x];
        EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
        return texture;
    }

    uint32_t Pixel(int x, int y) const { return D3DTestDevice::ReadPixel(m_device, x, y); }

    D3DTestDevice m_test;
    // Borrowed from m_test, so it is not released here.
    IDirect3DDevice8* m_device = nullptr;
};

// Channel-wise comparison with a small tolerance for rounding.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 2) {
    // All four channels are compared, alpha included. A test that does not care about alpha masks
    // it off first, so that both sides have 0 there.
    for (int shift = 0; shift < 32; shift += 8) {
        int a = (actual >> shift) & 0xff, e = (expected >> shift) & 0xff;
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(D3DDeviceTest, ClearFillsTheTargetAndRectanglesOnlyTheirPixels) {
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1.0f, 0);
    EXPECT_EQ(Pixel(0, 0), 0xFF336699u);
    EXPECT_EQ(Pixel(639, 479), 0xFF336699u);

    // Left and top belong to the rectangle, right and bottom do not: columns 10 to 29 and rows 20
    // to 39 turn red. The four pixels read below sit on both sides of those edges.
    D3DRECT rect = {10, 20, 30, 40};
    m_device->Clear(1, &rect, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    EXPECT_EQ(Pixel(10, 20), 0xFFFF0000u);
    EXPECT_EQ(Pixel(29, 39), 0xFFFF0000u);
    EXPECT_EQ(Pixel(30, 39), 0xFF336699u);
    EXPECT_EQ(Pixel(10, 40), 0xFF336699u);
}

TEST_F(D3DDeviceTest, TexturedScreenQuadLandsOnExactPixelsWithPointSampling) {
    // 4 x 2 texels, each distinct; drawn 1:1 and then twice as large.
    std::vector<DWORD> texels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF,
                                 0xFF800000, 0xFF008000, 0xFF000080, 0xFF808080};
    IDirect3DTexture8* texture = MakeTexture(4, 2, texels);
    m_device->SetTexture(0, texture);
    // Modulating with a white vertex colour leaves a texel as it is, which allows exact comparison
    // without a tolerance.
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    // Four by two pixels for four by two texels. The next quad is twice as large each way.
    Quad(100, 50, 104, 52, 0xFFFFFFFF);
    Quad(200, 50, 208, 54, 0xFFFFFFFF);

    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            // An exact match means no neighbouring texel was mixed in, as a sampling point off by
            // a fraction or a smoothing filter would do.
            EXPECT_EQ(Pixel(100 + x, 50 + y), texels[y * 4 + x]) << x << "," << y;
            // Magnified: each texel covers a hard-edged 2 x 2 block.
            for (int sub = 0; sub < 4; ++sub)
                EXPECT_EQ(Pixel(200 + 2 * x + sub % 2, 50 + 2 * y + sub / 2), texels[y * 4 + x]);
        }
    // One pixel beyond each side of the first quad. A picture shifted by a pixel would colour one
    // of these.
    EXPECT_EQ(Pixel(99, 50), BLACK);
    EXPECT_EQ(Pixel(104, 50), BLACK);
    EXPECT_EQ(Pixel(100, 49), BLACK);
    EXPECT_EQ(Pixel(100, 52), BLACK);
    texture->Release();
}

TEST_F(D3DDeviceTest, TextureCoordinatesWrapAround) {
    IDirect3DTexture8* texture = MakeTexture(2, 1, {0xFFFF0000, 0xFF0000FF});
    m_device->SetTexture(0, texture);
    // u runs from 0 to 2 over four pixels, so each step is one texel of the two-texel texture. The
    // third pixel starts over with red; clamping would leave it blue.
    ScreenVertex v[4] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0},
                         {4, 0, 0, 1, 0xFFFFFFFF, 2, 0},
                         {4, 1, 0, 1, 0xFFFFFFFF, 2, 1},
                         {0, 1, 0, 1, 0xFFFFFFFF, 0, 1}};
    m_device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, v, sizeof(ScreenVertex));
    EXPECT_EQ(Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(Pixel(1, 0), 0xFF0000FFu);
    EXPECT_EQ(Pixel(2, 0), 0xFFFF0000u);
    EXPECT_EQ(Pixel(3, 0), 0xFF0000FFu);
    texture->Release();
}

// The texels live in the GL texture between locks: a lock reads them back,
// a rectangle lock changes only its texels, a read-only lock changes none.
TEST_F(D3DDeviceTest, LocksAfterUploadReadAndChangeTheTexturesTexels) {
    const std::vector<DWORD> texels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF,
                                       0x80800000, 0xFF008000, 0xFF000080, 0x00808080};
    IDirect3DTexture8* texture = MakeTexture(4, 2, texels);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(locked.Pitch, 16);
    for (size_t i = 0; i < texels.size(); ++i)
        EXPECT_EQ(static_cast<const DWORD*>(locked.pBits)[i], texels[i]) << i;
    static_cast<DWORD*>(locked.pBits)[0] = 0xFF123456;  // not uploaded: the lock was read-only
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);

    const RECT rect = {1, 1, 3, 2};
    ASSERT_EQ(texture->LockRect(0, &locked, &rect, 0), D3D_OK);
    static_cast<DWORD*>(locked.pBits)[0] = 0xFFABCDEF;
    static_cast<DWORD*>(locked.pBits)[1] = 0xFF654321;
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    std::vector<DWORD> expected = texels;
    expected[5] = 0xFFABCDEF;
    expected[6] = 0xFF654321;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(static_cast<const DWORD*>(locked.pBits)[i], expected[i]) << i;
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);

    // What is drawn is what the locks read.
    m_device->SetTexture(0, texture);
    m_device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    Quad(100, 50, 104, 52, 0xFFFFFFFF);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Pixel(100 + i % 4, 50 + i / 4) & 0xFFFFFF, expected[i] & 0xFFFFFF) << i;
    texture->Release();
}

TEST_F(D3DDeviceTest, NoTextureDrawsThePlainVertexColour) {
    // Without a texture the stage has to pass the vertex colour on, not multiply it by black.
    m_device->SetTexture(0, nullptr);
    Quad(0, 0, 8, 8, 0xFF20A040);
    EXPECT_EQ(Pixel(4, 4), 0xFF20A040u);
}

TEST_F(D3DDeviceTest, BlendModesOfTheGame) {
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0);
    m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);

    m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    Quad(0, 0, 10, 10, 0x80FFFFFF);  // half white over the background
    // Alpha 0x80 is about 0.502. Red gives 255 * 0.502 + 32 * 0.498, about 144 or 0x90, within the
    // tolerance of 0x8F. Alpha is masked off because blending changes the target's alpha as well.
    EXPECT_TRUE(Near(Pixel(5, 5) & 0xFFFFFF, 0x8F9FAF));

    m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    Quad(20, 0, 30, 10, 0x00302010);  // additive, whatever the alpha
    // Plain sums: 0x20 + 0x30, 0x40 + 0x20 and 0x60 + 0x10. The source alpha of 0 has no say with
    // both factors at one.
    EXPECT_TRUE(Near(Pixel(25, 5) & 0xFFFFFF, 0x506070));
    Quad(20, 0, 30, 10, 0x00F0F0F0);  // saturates
    // 0x50 + 0xF0 would be 0x140, so the sum has to stop at 0xFF instead of wrapping round.
    EXPECT_TRUE(Near(Pixel(25, 5) & 0xFFFFFF, 0xFFFFFF));

    m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    Quad(40, 0, 50, 10, 0x80FFFFFF);
    // With blending off the half alpha has no effect on the colour.
    EXPECT_EQ(Pixel(45, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(D3DDeviceTest, TextureAlphaModulatesWithDiffuseForBlending) {
    IDirect3DTexture8* texture = MakeTexture(1, 1, {0x80FF0000});
    m_device->SetTexture(0, texture);
    // Without this the blend factor might come from only one of the two alphas. Here it is 0x80 *
    // 0xFF, about 0.5.
    m_device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    m_device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    m_device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    Quad(0, 0, 4, 4, 0xFFFFFFFF);
    // Red 255 * 0.502 gives 0x80, and the black background adds nothing.
    EXPECT_TRUE(Near(Pixel(1, 1) & 0xFFFFFF, 0x800000));
    texture->Release();
}

TEST_F(D3DDeviceTest, AlphaTestDiscardsFailingPixels) {
    m_device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    m_device->SetRenderState(D3DRS_ALPHAREF, 0x80);
    m_device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    // One below the reference fails, and the next quad with exactly 0x80 passes, which fixes the
    // edge of "greater or equal".
    Quad(0, 0, 4, 4, 0x7FFF0000);
    Quad(10, 0, 14, 4, 0x80FF0000);
    EXPECT_EQ(Pixel(1, 1), BLACK);
    EXPECT_EQ(Pixel(11, 1) & 0xFFFFFF, 0xFF0000u);
}

// Stage 0 over a texel 0x80FF0000 and the diffuse colour 0xFF00FF80, blending
// off so that the target keeps the stage's alpha too.
TEST_F(D3DDeviceTest, StageOperationsPickTheirArguments) {
    IDirect3DTexture8* texture = MakeTexture(1, 1, {0x80FF0000});
    m_device->SetTexture(0, texture);
    struct Case {
        DWORD colorOp, colorArg1, colorArg2, alphaOp, alphaArg1, alphaArg2;
        uint32_t expected;
    } cases[] = {
        {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE,
         0x80FF0000},
        {D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_TEXTURE, D3DTOP_SELECTARG2, D3DTA_DIFFUSE, D3DTA_TEXTURE,
         0x8000FF80},
        {D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTA_TEXTURE,
         0xFF00FF80},
        {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE,
         0x80000000},
        {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TEXTURE, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_DIFFUSE,
         0xFFFF0000},
        {D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_TEXTURE, D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_TEXTURE,
         0xFF00FF80},
    };
    for (const Case& c : cases) {
        m_device->SetTextureStageState(0, D3DTSS_COLOROP, c.colorOp);
        m_device->SetTextureStageState(0, D3DTSS_COLORARG1, c.colorArg1);
        m_device->SetTextureStageState(0, D3DTSS_COLORARG2, c.colorArg2);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAOP, c.alphaOp);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAARG1, c.alphaArg1);
        m_device->SetTextureStageState(0, D3DTSS_ALPHAARG2, c.alphaArg2);
        Quad(0, 0, 4, 4, 0xFF00FF80);
        EXPECT_TRUE(Near(Pixel(1, 1), c.expected, 1)) << c.colorOp << " " << c.alphaOp;
    }
    texture->Release();
}

// Alphas 0x7F, 0x80 and 0x81 against ALPHAREF 0x80: which of the three are drawn.
TEST_F(D3DDeviceTest, AlphaTestFunctionsCompareWithTheReference) {
    m_device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    m_device->SetRenderState(D3DRS_ALPHAREF, 0x80);
    struct Case {
        DWORD func;
        bool below, equal, above;
    } cases[] = {
        {D3DCMP_NEVER, false, false, false},      {D3DCMP_LESS, true, false, false},
        {D3DCMP_EQUAL, false, true, false},       {D3DCMP_LESSEQUAL, true, true, false},
        {D3DCMP_GREATER, false, false, true},     {D3DCMP_NOTEQUAL, true, false, true},
        {D3DCMP_GREATEREQUAL, false, true, true}, {D3DCMP_ALWAYS, true, true, true},
    };
    for (const Case& c : cases) {
        m_device->SetRenderState(D3DRS_ALPHAFUNC, c.func);
        const bool drawn[3] = {c.below, c.equal, c.above};
        for (int i = 0; i < 3; ++i) {
            m_device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
            Quad(0, 0, 4, 4, BLACK);
            m_device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
            Quad(0, 0, 4, 4, (DWORD(0x7F + i) << 24) | 0xFF0000);
            EXPECT_EQ(Pixel(1, 1) & 0xFFFFFF, drawn[i] ? 0xFF0000u : 0u)
                << "func " << c.func << " alpha " << i;
        }
    }
    m_device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    m_device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_NEVER);
    Quad(10, 0, 14, 4, 0x00FF0000);  // the test off passes every pixel
    EXPECT_EQ(Pixel(11, 1) & 0xFFFFFF, 0xFF0000u);
}

// Screen winding with y downwards: (0,0) (10,0) (0,10) runs clockwise.
TEST_F(D3DDeviceTest, CullingRemovesTheChosenScreenWinding) {
    struct Case {
        DWORD cull;
        bool clockwiseDrawn;
        bool counterClockwiseDrawn;
    };
    // The mode names the winding that is removed: culling counter-clockwise leaves the clockwise
    // triangle.
    const Case cases[] = {{D3DCULL_CCW, true, false}, {D3DCULL_CW, false, true}, {D3DCULL_NONE, true, true}};
    for (const auto& c : cases) {
        // Wipes the triangles of the case before, which would otherwise count as drawn.
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET, BLACK, 1.0f, 0);
        m_device->SetRenderState(D3DRS_CULLMODE, c.cull);
        ScreenVertex clockwise[3] = {
            {0, 0, 0, 1, 0xFFFF0000, 0, 0}, {10, 0, 0, 1, 0xFFFF0000, 0, 0}, {0, 10, 0, 1, 0xFFFF0000, 0, 0}};
        ScreenVertex counter[3] = {{20, 0, 0, 1, 0xFF00FF00, 0, 0},
                                   {20, 10, 0, 1, 0xFF00FF00, 0, 0},
                                   {30, 0, 0, 1, 0xFF00FF00, 0, 0}};
        m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, clockwise, sizeof(ScreenVertex));
        m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, counter, sizeof(ScreenVertex));
        // Compares "was drawn" with "should be drawn", so a triangle that ought to be culled is
        // checked as well as one that ought to show.
        EXPECT_EQ(Pixel(2, 2) == 0xFFFF0000u, c.clockwiseDrawn) << "cull " << c.cull;
        EXPECT_EQ(Pixel(22, 2) == 0xFF00FF00u, c.counterClockwiseDrawn) << "cull " << c.cull;
    }
}

TEST_F(D3DDeviceTest, DepthTestKeepsTheNearestUnlessDisabled) {
    m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    Quad(0, 0, 10, 10, 0xFFFF0000, 0.5f);
    Quad(0, 0, 10, 10, 0xFF00FF00, 0.7f);  // behind: hidden
    EXPECT_EQ(Pixel(5, 5), 0xFFFF0000u);
    // Equal depth has to pass so that a second layer at the same place, drawn later, covers the
    // first.
    Quad(0, 0, 10, 10, 0xFF0000FF, 0.5f);  // equal depth passes
    EXPECT_EQ(Pixel(5, 5), 0xFF0000FFu);
    Quad(0, 0, 10, 10, 0xFFFFFF00, 0.3f);
    EXPECT_EQ(Pixel(5, 5), 0xFFFFFF00u);

    m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    // Farther away than the stored 0.3, yet drawn, as the depth test is off.
    Quad(0, 0, 10, 10, 0xFF00FFFF, 0.9f);
    EXPECT_EQ(Pixel(5, 5), 0xFF00FFFFu);
}

// A world-space triangle through identity transforms (clip = position) lit
// by the fixed-function formula.
class D3DLightingTest : public D3DDeviceTest {
  protected:
    void SetUp() override {
        // Has to come first, since it fetches the device that all the calls below use.
        D3DDeviceTest::SetUp();
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        m_device->SetTransform(D3DTS_WORLD, &identity);
        m_device->SetTransform(D3DTS_VIEW, &identity);
        m_device->SetTransform(D3DTS_PROJECTION, &identity);
        m_device->SetRenderState(D3DRS_LIGHTING, TRUE);
        // 0x20 is 32 of 255, about 0.125 in each channel, small enough that the lit results do not
        // saturate.
        m_device->SetRenderState(D3DRS_AMBIENT, 0x00202020);
        D3DMATERIAL8 material{};
        // Different in each channel, so swapped channels show up in the result.
        material.Diffuse = {1.0f, 0.5f, 0.25f, 1.0f};
        material.Ambient = {0.2f, 0.2f, 0.2f, 1.0f};
        m_device->SetMaterial(&material);
    }

    // A large triangle facing the viewer (normal towards -z) at depth 0.5.
    void DrawFacingTriangle(bool indexed32 = false) {
        // The field order follows the format set below: position, then normal.
        struct Vertex {
            float x, y, z, nx, ny, nz;
        };
        Vertex v[4] = {{9, 9, 9, 0, 0, 0},  // not drawn: below minIndex
                       {-1, -1, 0.5f, 0, 0, -1},
                       {-1, 3, 0.5f, 0, 0, -1},
                       {3, -1, 0.5f, 0, 0, -1}};
        // Replaces the screen-space format chosen by the base fixture, so positions now pass
        // through the transforms and lighting applies.
        m_device->SetVertexShader(D3DFVF_XYZ | D3DFVF_NORMAL);
        if (indexed32) {
            DWORD indices[3] = {1, 2, 3};
            // Arguments 1, 3, 1 are the lowest index, the number of vertices and the number of
            // triangles. Indices count from the start of v and not from the lowest one, so index 1
            // is the second vertex.
            ASSERT_EQ(m_device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 1, 3, 1, indices, D3DFMT_INDEX32,
                                                       v, sizeof(Vertex)),
                      D3D_OK);
        } else {
            WORD indices[3] = {1, 2, 3};
            ASSERT_EQ(m_device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 1, 3, 1, indices, D3DFMT_INDEX16,
                                                       v, sizeof(Vertex)),
                      D3D_OK);
        }
    }

    // Full strength at any distance up to 100, as only the constant attenuation is set. Direction,
    // position and specular stay zero for the test to fill in.
    static D3DLIGHT8 Light(D3DLIGHTTYPE type) {
        D3DLIGHT8 light{};
        light.Type = type;
        light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
        light.Ambient = {0.1f, 0.1f, 0.1f, 1.0f};
        light.Range = 100.0f;
        light.Attenuation0 = 1.0f;
        return light;
    }

    // 0..1 colour to the 8-bit value the target stores.
    static uint32_t Rgb(float r, float g, float b) {
        // Rounds to the nearest step, so 0.5 becomes 128. Inputs must lie in 0 to 1; a larger
        // value would spill into the next channel.
        auto byte = [](float f) { return uint32_t(f * 255.0f + 0.5f); };
        return 0xFF000000u | (byte(r) << 16) | (byte(g) << 8) | byte(b);
    }
};

TEST_F(D3DLightingTest, DirectionalLightFollowsTheFixedFunctionFormula) {
    D3DLIGHT8 light = Light(D3DLIGHT_DIRECTIONAL);
    // The length is sqrt(1.44 + 2.56) = 2, so the direction becomes (0, -0.6, 0.8). Against the
    // normal (0, 0, -1) that gives 0.8; left at full length it would give 1.6.
    light.Direction = {0.0f, -1.2f, 1.6f};  // normalised: N.L = 0.8
    m_device->SetLight(0, &light);
    m_device->LightEnable(0, TRUE);
    DrawFacingTriangle();
    // ambient * (global + light ambient) + diffuse * N.L
    float ambient = 0.2f * (32.0f / 255.0f + 0.1f);
    // The diffuse parts are 1, 0.5 and 0.25 times 0.8, and the ambient part is about 0.045 in each
    // channel.
    EXPECT_TRUE(Near(Pixel(320, 240), Rgb(ambient + 0.8f, ambient + 0.4f, ambient + 0.2f)));

    m_device->LightEnable(0, FALSE);  // only the global ambient is left
    // Uses 32-bit indices this time, so both index sizes are drawn with. The new triangle lies at
    // the same depth and covers the lit one.
    DrawFacingTriangle(true);
    float global = 0.2f * 32.0f / 255.0f;
    EXPECT_TRUE(Near(Pixel(320, 240), Rgb(global, global, global)));
}

// Alpha blending of an opaque lit and textured source gives the source exactly, whatever lies
// behind: a model of opaque materials and textures may be drawn without blending.
TEST_F(D3DLightingTest, OpaqueSourceBlendedIsTheSourceUnblended) {
    std::vector<DWORD> texels(64 * 64);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = 0xFF000000u | static_cast<DWORD>((i * 2654435761u) & 0x00FFFFFFu);
    IDirect3DTexture8* texture = MakeTexture(64, 64, texels);
    D3DLIGHT8 light = Light(D3DLIGHT_DIRECTIONAL);
    light.Direction = {0.3f, -0.4f, 0.8f};
    m_device->SetLight(0, &light);
    m_device->LightEnable(0, TRUE);
    m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    m_device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    const struct {
        DWORD colorOp, alphaOp;
    } stages[] = {{D3DTOP_MODULATE, D3DTOP_SELECTARG1}, {D3DTOP_MODULATE, D3DTOP_MODULATE}};
    for (const auto& stage : stages) {
        std::vector<uint8_t> pictures[2];
        for (int blended = 0; blended < 2; ++blended) {
            // Behind: colours and alphas of every kind.
            m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
            m_device->SetRenderState(D3DRS_LIGHTING, FALSE);
            m_device->SetTexture(0, nullptr);
            m_device->SetVertexShader(SCREEN_FVF);
            const ScreenVertex behind[4] = {{0, 0, 0, 1, 0x00FF0000, 0, 0},
                                            {640, 0, 0, 1, 0x8000FF40, 0, 0},
                                            {640, 480, 0, 1, 0xFF0000FF, 0, 0},
                                            {0, 480, 0, 1, 0x40FFFFFF, 0, 0}};
            ASSERT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, behind, sizeof(ScreenVertex)), D3D_OK);
            m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, blended ? TRUE : FALSE);
            m_device->SetRenderState(D3DRS_LIGHTING, TRUE);
            m_device->SetTexture(0, texture);
            m_device->SetTextureStageState(0, D3DTSS_COLOROP, stage.colorOp);
            m_device->SetTextureStageState(0, D3DTSS_ALPHAOP, stage.alphaOp);
            m_device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
            struct Vertex {
                float x, y, z, nx, ny, nz, u, v;
            };
            const Vertex front[4] = {{-0.9f, 0.9f, 0.5f, 0, 0, -1, 0, 0},
                                     {0.9f, 0.9f, 0.5f, 0, 0, -1, 3.3f, 0},
                                     {0.9f, -0.9f, 0.5f, 0, 0, -1, 3.3f, 2.7f},
                                     {-0.9f, -0.9f, 0.5f, 0, 0, -1, 0, 2.7f}};
            m_device->SetVertexShader(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
            ASSERT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, front, sizeof(Vertex)), D3D_OK);
            D3DFlushDrawing(m_device);
            pictures[blended] = D3DTestDevice::ReadPicture().rgb;
        }
        EXPECT_NE(D3DTestDevice::ReadPixel(m_device, 320, 240), D3DTestDevice::ReadPixel(m_device, 5, 5));
        EXPECT_TRUE(pictures[0] == pictures[1])
            << "colour op " << stage.colorOp << ", alpha op " << stage.alphaOp;
    }
    texture->Release();
}

TEST_F(D3DLightingTest, SpecularIsAddedOnlyWhenEnabled) {
    D3DLIGHT8 light = Light(D3DLIGHT_DIRECTIONAL);
    light.Ambient = {0, 0, 0, 0};
    light.Diffuse = {0, 0, 0, 0};
    light.Specular = {1, 1, 1, 1};
    light.Direction = {0.0f, 0.0f, 1.0f};
    m_device->SetLight(0, &light);
    m_device->LightEnable(0, TRUE);
    // Its ambient is zero, so the global ambient adds nothing and whatever shows is the highlight.
    D3DMATERIAL8 material{};
    material.Specular = {0.25f, 0.5f, 0.75f, 1.0f};
    material.Diffuse.a = 1.0f;  // the lit alpha
    // Anything to the power 0 is 1, so the angle of the highlight drops out and the result is the
    // material's specular colour.
    material.Power = 0.0f;      // a highlight of the same strength everywhere it is lit
    m_device->SetMaterial(&material);
    DrawFacingTriangle();
    // The highlight is left out until the render state asks for it, although light and material
    // both have one.
    EXPECT_EQ(Pixel(320, 240), 0xFF000000u);  // off by default

    m_device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    DrawFacingTriangle();
    EXPECT_TRUE(Near(Pixel(320, 240), Rgb(0.25f, 0.5f, 0.75f)));
}

TEST_F(D3DLightingTest, PointLightAttenuatesAndStopsAtItsRange) {
    D3DLIGHT8 light = Light(D3DLIGHT_POINT);
    light.Ambient = {0, 0, 0, 0};
    // The triangle lies at z = 0.5, so the distance along z is 0.5 + 1.5 = 2.
    light.Position = {0.0f, 0.0f, -1.5f};  // 2 units in front of the triangle's centre
    light.Attenuation0 = 0.0f;
    light.Attenuation1 = 1.0f;  // 1 / distance
    // Slot 1 is used with slot 0 left off, so a light must work without its lower neighbours.
    m_device->SetLight(1, &light);
    m_device->LightEnable(1, TRUE);
    DrawFacingTriangle();
    // Lit per vertex, then interpolated: the screen centre weighs the
    // vertices 1/2, 1/4, 1/4. At each vertex the light is d away with
    // N.L = 2 / d and attenuation 1 / d.
    auto lit = [](float x, float y) {
        // For the corner (-1, -1) d * d is 1 + 1 + 4 = 6, which gives 2 / 6, about 0.33; the other
        // two corners give 2 / 14, about 0.14.
        float d = std::sqrt(x * x + y * y + 4.0f);
        return (2.0f / d) * (1.0f / d);
    };
    // The weights place the centre: x is -0.5 - 0.25 + 0.75 = 0, and y likewise. The factor comes
    // to about 0.24, whereas lighting the centre pixel directly would give 0.5.
    float factor = 0.5f * lit(-1, -1) + 0.25f * lit(-1, 3) + 0.25f * lit(3, -1);
    float global = 0.2f * 32.0f / 255.0f;
    EXPECT_TRUE(Near(Pixel(320, 240), Rgb(global + factor, global + factor * 0.5f, global + factor * 0.25f)));

    // The nearest corner is sqrt(6), about 2.4, away, so a range of 1 reaches none of them. The
    // light stays enabled while its values are replaced.
    light.Range = 1.0f;
    m_device->SetLight(1, &light);
    DrawFacingTriangle();
    EXPECT_TRUE(Near(Pixel(320, 240), Rgb(global, global, global)));
}

TEST_F(D3DLightingTest, UnlitDrawsUseTheVertexColour) {
    struct Vertex {
        float x, y, z;
        DWORD color;
    };
    Vertex v[3] = {{-1, -1, 0.5f, 0xFF4080C0}, {-1, 3, 0.5f, 0xFF4080C0}, {3, -1, 0.5f, 0xFF4080C0}};
    // The base class turned lighting on; without this the vertices, which have no normals, would
    // be lit from the material.
    m_device->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_device->SetVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(Vertex));
    EXPECT_EQ(Pixel(320, 240), 0xFF4080C0u);
}

// Lights in any slots add up: a directional light in slot 2 and a point
// light in slot 5 give what each gives alone, less the global ambient counted twice.
TEST_F(D3DLightingTest, EnabledLightsInAnySlotsAddUp) {
    D3DLIGHT8 directional = Light(D3DLIGHT_DIRECTIONAL);
    directional.Diffuse = {0.25f, 0.25f, 0.25f, 1.0f};
    directional.Direction = {0.0f, 0.0f, 1.0f};
    D3DLIGHT8 point = Light(D3DLIGHT_POINT);
    point.Diffuse = {0.0f, 0.5f, 0.0f, 1.0f};
    point.Position = {0.0f, 0.0f, -1.5f};
    m_device->SetLight(2, &directional);
    m_device->SetLight(5, &point);
    auto drawn = [&](bool first, bool second) {
        m_device->LightEnable(2, first);
        m_device->LightEnable(5, second);
        DrawFacingTriangle();
        return Pixel(320, 240);
    };
    const uint32_t none = drawn(false, false), one = drawn(true, false), other = drawn(false, true);
    const uint32_t both = drawn(true, true);
    for (int shift = 0; shift < 24; shift += 8) {
        int sum = int((one >> shift) & 0xff) + int((other >> shift) & 0xff) - int((none >> shift) & 0xff);
        EXPECT_NEAR(int((both >> shift) & 0xff), std::min(sum, 255), 1) << "channel " << shift / 8;
    }
    EXPECT_NE(one, other);
}

// Each variant gets the uniforms that changed while another one was drawing.
TEST_F(D3DLightingTest, ChangesMadeWhileAnotherVariantDrawsReachEveryVariant) {
    D3DLIGHT8 light = Light(D3DLIGHT_DIRECTIONAL);
    light.Direction = {0.0f, 0.0f, 1.0f};
    m_device->SetLight(0, &light);
    m_device->LightEnable(0, TRUE);
    DrawFacingTriangle();
    m_device->SetVertexShader(SCREEN_FVF);
    Quad(0, 0, 4, 4, 0xFFFFFFFF);
    D3DMATERIAL8 material{};
    material.Diffuse = {0.0f, 1.0f, 0.0f, 1.0f};
    m_device->SetMaterial(&material);
    D3DXMATRIX shifted;
    D3DXMatrixTranslation(&shifted, -2.5f, 0.0f, 0.0f);  // off the screen centre
    m_device->SetTransform(D3DTS_WORLD, &shifted);
    Quad(0, 0, 4, 4, 0xFFFFFFFF);
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BLACK, 1.0f, 0);
    DrawFacingTriangle();
    EXPECT_EQ(Pixel(320, 240), BLACK);
    EXPECT_TRUE(Near(Pixel(100, 240), Rgb(0.0f, 1.0f, 0.0f)));
}

// Vertices stream through a buffer that is renewed when full and grows for a
// draw larger than itself: 4,800 quads (half a megabyte) and then one draw of
// 30,000 vertices all land where they were sent.
TEST_F(D3DDeviceTest, DrawsLandWhileTheStreamIsRenewedAndGrown) {
    const int COLUMNS = 80, ROWS = 60, SIDE = 8;
    auto colour = [](int index) { return 0xFF000000u | (static_cast<uint32_t>(index) * 2654435761u >> 8); };
    for (int index = 0; index < COLUMNS * ROWS; ++index) {
        const float x = static_cast<float>(index % COLUMNS * SIDE),
                    y = static_cast<float>(index / COLUMNS * SIDE);
        Quad(x, y, x + SIDE, y + SIDE, colour(index));
    }
    std::vector<ScreenVertex> triangles(30000, ScreenVertex{0, 0, 0, 1, 0xFF102030, 0, 0});
    for (size_t i = 0; i < triangles.size(); i += 3) {
        triangles[i + 1].x = SIDE;
        triangles[i + 2].y = SIDE;
        if (i + 3 == triangles.size())
            for (size_t k = i; k < i + 3; ++k) triangles[k].color = 0xFF405060;
    }
    ASSERT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 10000, triangles.data(), sizeof(ScreenVertex)),
              D3D_OK);

    D3DFlushDrawing(m_device);
    const TestPicture picture = D3DTestDevice::ReadPicture();
    auto rgb = [&](int x, int y) {
        return static_cast<uint32_t>(picture.Red(x, y) << 16 | picture.Green(x, y) << 8 | picture.Blue(x, y));
    };
    for (int index = 1; index < COLUMNS * ROWS; ++index) {
        const int x = index % COLUMNS * SIDE + SIDE / 2, y = index / COLUMNS * SIDE + SIDE / 2;
        ASSERT_EQ(rgb(x, y), colour(index) & 0xFFFFFFu) << "quad " << index;
    }
    EXPECT_EQ(rgb(1, 1), 0x405060u);
}

TEST_F(D3DDeviceTest, DrawsOutsideASceneAreRefused) {
    ASSERT_EQ(m_device->EndScene(), D3D_OK);
    // A second end without a begin is an error, and so is a second begin further down: scenes do
    // not nest.
    EXPECT_EQ(m_device->EndScene(), D3DERR_INVALIDCALL);
    // Zeroed vertices will do, as both draws that use them are refused.
    ScreenVertex v[3] = {};
    EXPECT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(ScreenVertex)), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    EXPECT_EQ(m_device->BeginScene(), D3DERR_INVALIDCALL);
    // The scene is open again here, so the stride is what gets refused: 8 bytes cannot hold a
    // vertex of the current format.
    EXPECT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, 8),
              D3DERR_INVALIDCALL);                                            // stride too small
    EXPECT_EQ(m_device->SetVertexShader(D3DFVF_NORMAL), D3DERR_INVALIDCALL);  // no position
}

TEST_F(D3DDeviceTest, StatesReadBackAndUnknownOnesAreRefused) {
    DWORD value = 0;
    m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    EXPECT_EQ(m_device->GetRenderState(D3DRS_SRCBLEND, &value), D3D_OK);
    EXPECT_EQ(value, DWORD(D3DBLEND_SRCALPHA));
    EXPECT_EQ(m_device->GetRenderState(D3DRS_ALPHABLENDENABLE, &value), D3D_OK);
    // Never set in this test, so this reads the default.
    EXPECT_EQ(value, DWORD(FALSE));
    EXPECT_EQ(m_device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(99), 1), D3DERR_INVALIDCALL);
    // The value is valid for stage 0; it is the second stage that is refused.
    EXPECT_EQ(m_device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->SetLight(8, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_device->GetTextureStageState(0, D3DTSS_COLORARG2, &value), D3D_OK);
    // A default again: the second colour argument is the current colour, not the texture.
    EXPECT_EQ(value, D3DTA_CURRENT);
}

TEST_F(D3DDeviceTest, MinimisingLosesTheDeviceUntilRestoredAndReset) {
    // Set away from its default, so the check after Reset can tell whether states were put back.
    m_device->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_test.Send(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    D3DPRESENT_PARAMETERS params = GamePresentParameters();
    // A reset cannot succeed while the window is still minimised.
    EXPECT_EQ(m_device->Reset(&params), D3DERR_DEVICELOST);
    // A lost device ignores drawing.
    EXPECT_EQ(m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0), D3D_OK);
    // The clear reports success but changes nothing, so the black from SetUp is still there. A
    // game that draws before noticing the loss sees no errors.
    EXPECT_EQ(Pixel(0, 0), BLACK);

    m_test.Send(SDL_WINDOWEVENT_RESTORED);
    // Restoring the window is not enough. The second query gives the same answer, so asking does
    // not move the device on; only Reset does.
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(m_device->Reset(&params), D3D_OK);
    EXPECT_EQ(m_device->TestCooperativeLevel(), D3D_OK);

    // Reset puts every state back to its default.
    DWORD lighting = FALSE;
    m_device->GetRenderState(D3DRS_LIGHTING, &lighting);
    EXPECT_EQ(lighting, DWORD(TRUE));
    // Succeeds although SetUp had opened a scene and nobody ended it, so Reset closes an open
    // scene.
    EXPECT_EQ(m_device->BeginScene(), D3D_OK);
    EXPECT_EQ(m_device->EndScene(), D3D_OK);
    EXPECT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_F(D3DDeviceTest, PresentedPictureIsSavedAsPng) {
    std::string path = TestTempPath("d3d_presented.png");
    EXPECT_EQ(D3DSavePresentedPicture(m_device, path.c_str()), D3DERR_INVALIDCALL);  // nothing presented yet
    // Half alpha on purpose: the saved file must be opaque all the same.
    Quad(0, 0, 320, 240, 0x80FF8000);
    m_device->EndScene();
    ASSERT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    // Drawing after Present does not change the saved picture.
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    // Saves the orange picture that was presented, not the green one now in the back buffer.
    ASSERT_EQ(D3DSavePresentedPicture(m_device, path.c_str()), D3D_OK);

    int w = 0, h = 0, channels = 0;
    stbi_uc* image = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    const stbi_uc* topLeft = image;
    // Row 479, column 639, four bytes for each pixel: the last pixel of the picture.
    const stbi_uc* bottomRight = image + (479 * 640 + 639) * 4;
    EXPECT_EQ(topLeft[0], 255);
    EXPECT_EQ(topLeft[1], 128);
    EXPECT_EQ(topLeft[3], 255);  // opaque, whatever the target's alpha
    // Outside the quad, so black. The green clear would show in the next channel, but red also
    // tells it apart from the orange.
    EXPECT_EQ(bottomRight[0], 0);
    EXPECT_EQ(bottomRight[3], 255);
    stbi_image_free(image);
    // The first path cannot be opened at all, while on Linux the second opens and then fails on
    // writing. Both kinds of error must be reported.
    for (const char* unwritable : {"/nonexistent-dir/shot.png", "/dev/full"})
        EXPECT_EQ(D3DSavePresentedPicture(m_device, unwritable), E_FAIL) << unwritable;
    std::remove(path.c_str());
}

// Presenting keeps the back buffer as it was: a draw, a partial clear or a
// depth clear after Present builds on the presented picture, and the saved
// picture stays the presented one whatever follows.
TEST_F(D3DDeviceTest, TargetKeepsThePresentedPictureUntilDrawnOver) {
    enum Change { QUAD, CLEAR_RECT, DEPTH_CLEAR };
    const struct {
        const char* name;
        Change change;
    } cases[] = {{"quad", QUAD}, {"clear rect", CLEAR_RECT}, {"depth clear", DEPTH_CLEAR}};
    std::string path = TestTempPath("d3d_kept.png");
    for (const auto& c : cases) {
        // Also removes the corner painted by the case before.
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET, BLACK, 1.0f, 0);
        Quad(0, 0, 320, 240, 0xFFFF8000);
        m_device->EndScene();
        ASSERT_EQ(m_device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        // Drawing needs an open scene. It stays open at the end of the round, and the EndScene of
        // the next round closes it.
        m_device->BeginScene();
        const D3DRECT corner = {600, 0, 640, 40};
        if (c.change == QUAD) Quad(600, 0, 640, 40, 0xFF00FF00);
        if (c.change == CLEAR_RECT) m_device->Clear(1, &corner, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
        if (c.change == DEPTH_CLEAR) m_device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
        // Outside the changed corner, so it must still show the presented orange; the next pixel
        // must still be black.
        EXPECT_EQ(Pixel(10, 10), 0xFFFF8000u) << c.name;
        EXPECT_EQ(Pixel(10, 300), BLACK) << c.name;
        ASSERT_EQ(D3DSavePresentedPicture(m_device, path.c_str()), D3D_OK);
        int w = 0, h = 0, channels = 0;
        stbi_uc* image = stbi_load(path.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(image, nullptr);
        // Row 10, column 630 lies inside the corner from 600 to 640. It was black when presented,
        // so any green here means the saved picture took in a later draw.
        const stbi_uc* topRight = image + (10 * 640 + 630) * 4;
        EXPECT_EQ(topRight[1], 0) << c.name << ": drawn after Present";
        EXPECT_EQ(image[0], 255) << c.name;
        stbi_image_free(image);
    }
    std::remove(path.c_str());
}

TEST(D3DPresentTest, PictureFitsTheWindowWithItsAspectKept) {
    struct Case {
        int drawableW, drawableH;
        PresentTarget::PictureRect expected;
        // Cases that name no scaling use whole factors.
        PresentScaling scaling = PresentScaling::Integer;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480, true}},
        {1920, 1080, {320, 60, 1280, 960, true}},  // twice, bars all round
        {1280, 1024, {0, 32, 1280, 960, true}},
        {800, 480, {80, 0, 640, 480, true}},    // bars at the sides
        {320, 480, {0, 120, 320, 240, false}},  // smaller: scaled down
        {1920, 1080, {240, 0, 1440, 1080, false}, PresentScaling::Fit},
        {1280, 960, {0, 0, 1280, 960, true}, PresentScaling::Fit},  // a whole factor stays sharp
        {320, 480, {0, 120, 320, 240, false}, PresentScaling::Fit},
        {1920, 1080, {0, 0, 1920, 1080, false}, PresentScaling::Stretch},
        {640, 480, {0, 0, 640, 480, true}, PresentScaling::Stretch},
    };
    for (const Case& c : cases) {
        // For 1920 x 1080 the ratios are 3 and 2.25. Integer takes 2, giving 1280 x 960 with
        // margins of 320 and 60; Fit takes 2.25, giving 1440 x 1080 with 240 at each side.
        PresentTarget::PictureRect r =
            PresentTarget::FitIntoWindow(c.drawableW, c.drawableH, 640, 480, c.scaling);
        EXPECT_EQ(r.x, c.expected.x) << c.drawableW << "x" << c.drawableH;
        EXPECT_EQ(r.y, c.expected.y) << c.drawableW << "x" << c.drawableH;
        EXPECT_EQ(r.width, c.expected.width) << c.drawableW << "x" << c.drawableH;
        EXPECT_EQ(r.height, c.expected.height) << c.drawableW << "x" << c.drawableH;
        // True when the picture is enlarged by a whole factor, 1 included. At 0.5 or 2.25 it is
        // false.
        EXPECT_EQ(r.whole, c.expected.whole) << c.drawableW << "x" << c.drawableH;
    }
}

TEST(D3DCreateTest, WindowWithoutOpenGlGetsNoDevice) {
    // The window lacks the OpenGL flag, so no context can be made for it.
    D3DTestWindow window(SDL_WINDOW_HIDDEN);
    ASSERT_NE(window.Window(), nullptr);
    D3DPRESENT_PARAMETERS params = GamePresentParameters();
    // A made-up non-null value, so the check below proves that the failing call writes null. It is
    // never dereferenced.
    IDirect3DDevice8* device = reinterpret_cast<IDirect3DDevice8*>(1);
    EXPECT_EQ(D3DCreateDeviceOnSdlWindow(window.Window(), &params, &device), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(device, nullptr);
}

TEST(D3DCreateTest, TexturesOutliveTheirDevice) {
    IDirect3DTexture8* texture = nullptr;
    {
        D3DTestDevice test;
        ASSERT_NE(test.Device(), nullptr);
        IDirect3DTexture8* refused = nullptr;
        EXPECT_EQ(test.Device()->CreateTexture(8, 8, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &refused),
                  D3DERR_INVALIDCALL);
        EXPECT_EQ(test.Device()->CreateTexture(0, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &refused),
                  D3DERR_INVALIDCALL);
        EXPECT_EQ(refused, nullptr);
        ASSERT_EQ(test.Device()->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture),
                  D3D_OK);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        static_cast<DWORD*>(locked.pBits)[63] = 0x12345678;
        ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    }
    D3DSURFACE_DESC desc;
    EXPECT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, 8u);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(static_cast<const DWORD*>(locked.pBits)[63], 0x12345678u);  // kept from the device
    EXPECT_EQ(static_cast<const DWORD*>(locked.pBits)[0], 0u);
    EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
    EXPECT_EQ(texture->Release(), 0u);
}

}  // namespace
