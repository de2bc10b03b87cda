// Screen-space draws in a row are gathered into one GL draw: the device on
// the offscreen driver, draws counted and pixels read back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "TestDevice.h"
#include "d3d/d3dx8.h"

namespace {

const DWORD BLACK = 0xFF000000;
const DWORD WHITE = 0xFFFFFFFF;

class D3DScreenDrawsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_device = m_test.Device();
        ASSERT_NE(m_device, nullptr) << SDL_GetError();
        Begin();
    }

    // States as after creation, a scene begun on black.
    void Begin() {
        D3DPRESENT_PARAMETERS params = GamePresentParameters();
        ASSERT_EQ(m_device->Reset(&params), D3D_OK);
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, BLACK, 1.0f, 0);
        m_device->BeginScene();
        m_device->SetVertexShader(SCREEN_FVF);
    }

    uint64_t Draws() const {
        uint64_t draws = 0, bytes = 0;
        EXPECT_EQ(D3DGetDrawCounters(m_device, &draws, &bytes), D3D_OK);
        return draws;
    }

    void Draw(D3DPRIMITIVETYPE type, UINT primitives, const ScreenVertex* v) {
        ASSERT_EQ(m_device->DrawPrimitiveUP(type, primitives, v, sizeof(ScreenVertex)), D3D_OK);
    }

    // A fan of two triangles, corners clockwise from the top left.
    void Quad(float left, float top, float right, float bottom, DWORD color) {
        const ScreenVertex v[4] = {{left, top, 0, 1, color, 0, 0},
                                   {right, top, 0, 1, color, 1, 0},
                                   {right, bottom, 0, 1, color, 1, 1},
                                   {left, bottom, 0, 1, color, 0, 1}};
        Draw(D3DPT_TRIANGLEFAN, 2, v);
    }

    // A 1 x 1 texture of one colour.
    IDirect3DTexture8* MakeTexture(DWORD color) {
        IDirect3DTexture8* texture = nullptr;
        EXPECT_EQ(m_device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
        Fill(texture, color);
        return texture;
    }

    static void Fill(IDirect3DTexture8* texture, DWORD color) {
        D3DLOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        *static_cast<DWORD*>(locked.pBits) = color;
        ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    }

    uint32_t Pixel(int x, int y) const { return D3DTestDevice::ReadPixel(m_device, x, y); }

    std::vector<uint8_t> Frame() const {
        D3DFlushDrawing(m_device);
        std::vector<uint8_t> rgba(640 * 480 * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 640, 480, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    D3DTestDevice m_test;
    IDirect3DDevice8* m_device = nullptr;
};

// Setting a state to the value it has keeps gathering; a change, a clear or
// a draw that is not gathered draws what was gathered first.
TEST_F(D3DScreenDrawsTest, DrawsInARowWithTheSameStatesAreOneGlDraw) {
    IDirect3DTexture8* texture = MakeTexture(WHITE);
    D3DXMATRIX identity, scaled;
    D3DXMatrixIdentity(&identity);
    D3DXMatrixScaling(&scaled, 2.0f, 2.0f, 2.0f);
    const D3DMATERIAL8 none{};
    D3DMATERIAL8 material{};
    material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    const ScreenVertex line[2] = {{0, 50, 0, 1, WHITE, 0, 0}, {100, 50, 0, 1, WHITE, 0, 0}};
    const WORD indices[3] = {0, 1, 2};
    const ScreenVertex triangle[3] = {
        {0, 60, 0, 1, WHITE, 0, 0}, {10, 60, 0, 1, WHITE, 0, 0}, {0, 70, 0, 1, WHITE, 0, 0}};
    IDirect3DDevice8* d = m_device;
    const struct {
        const char* name;
        std::function<void()> between;
        uint64_t draws;
    } cases[] = {
        {"nothing", [] {}, 1},
        {"the same states again",
         [&] {
             d->SetVertexShader(SCREEN_FVF);
             d->SetTexture(0, nullptr);
             d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
             d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
             d->SetTransform(D3DTS_WORLD, &identity);
             d->SetMaterial(&none);
             d->LightEnable(0, FALSE);
         },
         1},
        {"a render state", [&] { d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE); }, 2},
        {"a stage state", [&] { d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2); }, 2},
        {"a texture", [&] { d->SetTexture(0, texture); }, 2},
        {"a transform", [&] { d->SetTransform(D3DTS_WORLD, &scaled); }, 2},
        {"a material", [&] { d->SetMaterial(&material); }, 2},
        {"a light", [&] { d->LightEnable(0, TRUE); }, 2},
        {"a clear", [&] { d->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0); }, 2},
        {"a line", [&] { d->DrawPrimitiveUP(D3DPT_LINELIST, 1, line, sizeof(ScreenVertex)); }, 3},
        {"an indexed draw",
         [&] {
             d->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 3, 1, indices, D3DFMT_INDEX16, triangle,
                                       sizeof(ScreenVertex));
         },
         3},
    };
    for (const auto& c : cases) {
        Begin();
        const uint64_t before = Draws();
        Quad(0, 0, 10, 10, WHITE);
        c.between();
        Quad(20, 0, 30, 10, WHITE);
        EXPECT_EQ(m_device->EndScene(), D3D_OK);
        EXPECT_EQ(Draws() - before, c.draws) << c.name;
    }
    texture->Release();
}

// One GL draw of quads as fans, strips and lists keeps each quad's diagonal
// (a corner colour shows which), the winding of every second triangle of a
// strip (the default culling would remove it) and the order of the draws.
TEST_F(D3DScreenDrawsTest, GatheredDrawsKeepTheirDiagonalsWindingAndOrder) {
    const uint64_t before = Draws();
    // White along the first-to-third-corner diagonal, black at the other corners.
    const ScreenVertex fan[4] = {{0, 0, 0, 1, WHITE, 0, 0},
                                 {100, 0, 0, 1, BLACK, 0, 0},
                                 {100, 100, 0, 1, WHITE, 0, 0},
                                 {0, 100, 0, 1, BLACK, 0, 0}};
    Draw(D3DPT_TRIANGLEFAN, 2, fan);
    // A strip's diagonal runs from its second to its third corner.
    const ScreenVertex strip[4] = {{100, 0, 0, 1, BLACK, 0, 0},
                                   {200, 0, 0, 1, WHITE, 0, 0},
                                   {100, 100, 0, 1, WHITE, 0, 0},
                                   {200, 100, 0, 1, BLACK, 0, 0}};
    Draw(D3DPT_TRIANGLESTRIP, 2, strip);
    const ScreenVertex list[6] = {fan[0], fan[1], fan[2], fan[0], fan[2], fan[3]};
    ScreenVertex shifted[6];
    for (int i = 0; i < 6; ++i) shifted[i] = list[i], shifted[i].x += 200;
    Draw(D3DPT_TRIANGLELIST, 2, shifted);
    // Four triangles along the top of the screen from x = 300 to 500.
    ScreenVertex longStrip[6];
    for (int i = 0; i < 6; ++i)
        longStrip[i] = {300.0f + 100.0f * (i / 2), i % 2 ? 0.0f : 100.0f, 0, 1, 0xFF00FF00, 0, 0};
    Draw(D3DPT_TRIANGLESTRIP, 4, longStrip);
    Quad(0, 200, 100, 300, 0xFFFF0000);
    Quad(50, 250, 150, 350, 0xFF0000FF);
    D3DFlushDrawing(m_device);
    EXPECT_EQ(Draws() - before, 1u);

    // Both sides of each quad's diagonal, next to it.
    const POINT nearDiagonals[6] = {{50, 49}, {49, 50}, {149, 49}, {150, 50}, {250, 49}, {249, 50}};
    for (POINT p : nearDiagonals) EXPECT_GE(Pixel(p.x, p.y) & 0xFF, 0xF0u) << "quad at " << p.x << "," << p.y;
    for (POINT p : {POINT{320, 80}, POINT{380, 20}, POINT{420, 80}, POINT{480, 20}})
        EXPECT_EQ(Pixel(p.x, p.y), 0xFF00FF00u) << "strip at " << p.x << "," << p.y;
    EXPECT_EQ(Pixel(25, 225), 0xFFFF0000u);
    EXPECT_EQ(Pixel(75, 275), 0xFF0000FFu);
}

// Blended, textured, turned quads give the same pixels drawn together as
// drawn one by one.
TEST_F(D3DScreenDrawsTest, GatheredDrawsMatchTheSameDrawsMadeOneByOne) {
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(m_device->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    const DWORD texels[4] = {0xFFFF0000, 0x8000FF00, 0x400000FF, 0xC0FFFFFF};
    for (int i = 0; i < 4; ++i)
        static_cast<DWORD*>(locked.pBits)[(i / 2) * locked.Pitch / 4 + i % 2] = texels[i];
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    auto drawScene = [&](bool oneByOne) {
        Begin();
        m_device->SetTexture(0, texture);
        m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        m_device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        m_device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        m_device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
        for (int i = 0; i < 12; ++i) {
            const float angle = 0.3f * i, cx = 100.0f + 37.0f * i, cy = 120.0f + 23.0f * (i % 5);
            ScreenVertex v[4];
            for (int k = 0; k < 4; ++k) {
                const float a = angle + QUARTER_TURNS[k];
                const DWORD color = 0x80000000u | (0x3F << (k * 6)) | (0x20u * i);
                v[k] = {cx + 60.0f * std::cos(a),
                        cy + 45.0f * std::sin(a),
                        0,
                        1,
                        color,
                        float(k % 3),
                        k / 2 * 1.5f};
            }
            Draw(i % 3 == 2 ? D3DPT_TRIANGLESTRIP : D3DPT_TRIANGLEFAN, 2, v);
            if (oneByOne) D3DFlushDrawing(m_device);
        }
        return Frame();
    };
    const uint64_t before = Draws();
    const std::vector<uint8_t> together = drawScene(false);
    EXPECT_EQ(Draws() - before, 1u);
    const std::vector<uint8_t> oneByOne = drawScene(true);
    EXPECT_EQ(Draws() - before, 13u);
    EXPECT_TRUE(together == oneByOne);
    texture->Release();
}

// A texture written to or released after a draw that uses it has the draw
// made with it as it was.
TEST_F(D3DScreenDrawsTest, ChangesToATextureAfterADrawDoNotReachIt) {
    IDirect3DTexture8* texture = MakeTexture(0xFFFF0000);
    m_device->SetTexture(0, texture);
    Quad(0, 0, 10, 10, WHITE);
    Fill(texture, 0xFF00FF00);
    Quad(20, 0, 30, 10, WHITE);
    EXPECT_EQ(Pixel(5, 5), 0xFFFF0000u);
    EXPECT_EQ(Pixel(25, 5), 0xFF00FF00u);

    Quad(40, 0, 50, 10, WHITE);
    texture->Release();
    EXPECT_EQ(Pixel(45, 5), 0xFF00FF00u);
}

}  // namespace
