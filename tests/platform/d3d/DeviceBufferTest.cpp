// Vertex and index buffers of both devices: locking keeps the bytes, and the
// drawing device draws the range asked for from what the last unlock gave it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TestDevice.h"
#include "d3d/d3d8ext.h"

namespace {

const DWORD BLACK = 0xFF000000, RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;

// Two triangles side by side: vertices 0-2 on the left, 3-5 on the right.
std::vector<ScreenVertex> TwoTriangles(DWORD left, DWORD right) {
    return {{10, 10, 0, 1, left, 0, 0},   {60, 10, 0, 1, left, 0, 0},   {10, 60, 0, 1, left, 0, 0},
            {110, 10, 0, 1, right, 0, 0}, {160, 10, 0, 1, right, 0, 0}, {110, 60, 0, 1, right, 0, 0}};
}
const POINT LEFT_INSIDE = {20, 20}, RIGHT_INSIDE = {120, 20};

template <typename Buffer>
void Fill(Buffer* buffer, const void* bytes, UINT size, UINT offset = 0) {
    BYTE* data = nullptr;
    ASSERT_EQ(buffer->Lock(offset, size, &data, 0), D3D_OK);
    std::memcpy(data, bytes, size);
    ASSERT_EQ(buffer->Unlock(), D3D_OK);
}

IDirect3DVertexBuffer8* MakeVertices(IDirect3DDevice8* device, const std::vector<ScreenVertex>& vertices) {
    IDirect3DVertexBuffer8* buffer = nullptr;
    const UINT size = static_cast<UINT>(vertices.size() * sizeof(ScreenVertex));
    EXPECT_EQ(device->CreateVertexBuffer(size, 0, SCREEN_FVF, D3DPOOL_MANAGED, &buffer), D3D_OK);
    Fill(buffer, vertices.data(), size);
    return buffer;
}

// The indices 0 to 5, 16- or 32-bit.
IDirect3DIndexBuffer8* MakeIndices(IDirect3DDevice8* device, D3DFORMAT format) {
    const UINT size = format == D3DFMT_INDEX32 ? 4 : 2;
    std::vector<BYTE> bytes(6 * size, 0);
    for (BYTE i = 0; i < 6; ++i) bytes[i * size] = i;  // little-endian
    IDirect3DIndexBuffer8* buffer = nullptr;
    EXPECT_EQ(device->CreateIndexBuffer(6 * size, 0, format, D3DPOOL_MANAGED, &buffer), D3D_OK);
    Fill(buffer, bytes.data(), 6 * size);
    return buffer;
}

struct Devices {
    D3DTestDevice drawing;
    IDirect3DDevice8* null = nullptr;
    Devices() { D3DCreateNullDevice(&null); }
    ~Devices() { null->Release(); }
    std::vector<IDirect3DDevice8*> Both() const { return {drawing.Device(), null}; }
};

}  // namespace

TEST(DeviceBufferTest, LocksHandOutTheKeptBytesAndRefuseWhatIsOutOfPlace) {
    Devices devices;
    ASSERT_NE(devices.drawing.Device(), nullptr) << SDL_GetError();
    for (IDirect3DDevice8* device : devices.Both()) {
        IDirect3DVertexBuffer8* vertices = nullptr;
        ASSERT_EQ(device->CreateVertexBuffer(64, 0, SCREEN_FVF, D3DPOOL_MANAGED, &vertices), D3D_OK);
        D3DVERTEXBUFFER_DESC desc{};
        ASSERT_EQ(vertices->GetDesc(&desc), D3D_OK);
        EXPECT_EQ(desc.Size, 64u);
        EXPECT_EQ(desc.FVF, SCREEN_FVF);
        EXPECT_EQ(desc.Type, D3DRTYPE_VERTEXBUFFER);

        std::vector<BYTE> pattern(64);
        for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<BYTE>(i * 7);
        Fill(vertices, pattern.data(), 64);
        BYTE* data = nullptr;
        ASSERT_EQ(vertices->Lock(16, 8, &data, D3DLOCK_READONLY), D3D_OK);
        EXPECT_EQ(std::memcmp(data, &pattern[16], 8), 0);
        EXPECT_EQ(vertices->Lock(0, 0, &data, 0), D3DERR_INVALIDCALL) << "locked twice";
        EXPECT_EQ(vertices->Unlock(), D3D_OK);
        EXPECT_EQ(vertices->Unlock(), D3DERR_INVALIDCALL) << "not locked";
        EXPECT_EQ(vertices->Lock(60, 8, &data, 0), D3DERR_INVALIDCALL) << "past the end";
        EXPECT_EQ(vertices->Lock(65, 0, &data, 0), D3DERR_INVALIDCALL) << "starting past the end";
        EXPECT_EQ(vertices->Lock(0, 0, nullptr, 0), D3DERR_INVALIDCALL) << "no pointer";
        vertices->Release();

        IDirect3DIndexBuffer8* indices = MakeIndices(device, D3DFMT_INDEX32);
        D3DINDEXBUFFER_DESC indexDesc{};
        ASSERT_EQ(indices->GetDesc(&indexDesc), D3D_OK);
        EXPECT_EQ(indexDesc.Size, 24u);
        EXPECT_EQ(indexDesc.Format, D3DFMT_INDEX32);
        EXPECT_EQ(indexDesc.Type, D3DRTYPE_INDEXBUFFER);
        indices->Release();
        EXPECT_EQ(device->CreateIndexBuffer(6, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &indices),
                  D3DERR_INVALIDCALL);
        EXPECT_EQ(indices, nullptr);
    }
}

// Each device takes only buffers it can draw from: the drawing device's own,
// and for the null device those kept in memory.
TEST(DeviceBufferTest, ABufferOfTheDrawingDeviceIsRefusedByAnotherDevice) {
    Devices devices;
    ASSERT_NE(devices.drawing.Device(), nullptr) << SDL_GetError();
    IDirect3DDevice8* drawing = devices.drawing.Device();
    const std::vector<ScreenVertex> triangles = TwoTriangles(RED, GREEN);
    IDirect3DVertexBuffer8* drawn = MakeVertices(drawing, triangles);
    IDirect3DVertexBuffer8* kept = MakeVertices(devices.null, triangles);
    IDirect3DIndexBuffer8* indices = MakeIndices(drawing, D3DFMT_INDEX16);
    EXPECT_EQ(devices.null->SetStreamSource(0, drawn, sizeof(ScreenVertex)), D3DERR_INVALIDCALL);
    EXPECT_EQ(devices.null->SetIndices(indices, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(drawing->SetStreamSource(0, kept, sizeof(ScreenVertex)), D3DERR_INVALIDCALL);
    EXPECT_EQ(drawing->SetStreamSource(0, drawn, sizeof(ScreenVertex)), D3D_OK);
    EXPECT_EQ(devices.null->SetStreamSource(0, kept, sizeof(ScreenVertex)), D3D_OK);
    drawn->Release();
    kept->Release();
    indices->Release();
}

class DeviceBufferDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(m_test.Device(), nullptr) << SDL_GetError();
        m_device = m_test.Device();
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET, BLACK, 1.0f, 0);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
        m_device->SetVertexShader(SCREEN_FVF);
        m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    }

    uint32_t Pixel(POINT p) const { return D3DTestDevice::ReadPixel(m_device, p.x, p.y); }
    void Counters(uint64_t* draws, uint64_t* bytes) {
        ASSERT_EQ(D3DGetDrawCounters(m_device, draws, bytes), D3D_OK);
    }

    D3DTestDevice m_test;
    IDirect3DDevice8* m_device = nullptr;
};

TEST_F(DeviceBufferDrawTest, ADrawTakesItsOwnRangeOfIndicesAndVertices) {
    IDirect3DVertexBuffer8* vertices = MakeVertices(m_device, TwoTriangles(RED, GREEN));
    ASSERT_EQ(m_device->SetStreamSource(0, vertices, sizeof(ScreenVertex)), D3D_OK);
    vertices->Release();  // the device keeps it while it is set
    for (D3DFORMAT format : {D3DFMT_INDEX16, D3DFMT_INDEX32}) {
        IDirect3DIndexBuffer8* indices = MakeIndices(m_device, format);
        ASSERT_EQ(m_device->SetIndices(indices, 0), D3D_OK);
        indices->Release();
        uint64_t draws = 0, bytes = 0, drawsAfter = 0, bytesAfter = 0;
        Counters(&draws, &bytes);
        // Indices 3 to 5, over vertices 3 to 5: the right triangle only.
        ASSERT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 3, 3, 3, 1), D3D_OK);
        EXPECT_EQ(Pixel(RIGHT_INSIDE), GREEN) << format;
        EXPECT_EQ(Pixel(LEFT_INSIDE), BLACK) << format;
        Counters(&drawsAfter, &bytesAfter);
        EXPECT_EQ(drawsAfter, draws + 1);
        EXPECT_EQ(bytesAfter, bytes) << "nothing is streamed for a draw from buffers";

        // Indices 0 to 2 moved on by a base vertex of 3: the right triangle again.
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET, BLACK, 1.0f, 0);
        ASSERT_EQ(m_device->SetIndices(indices, 3), D3D_OK);
        ASSERT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 3, 0, 1), D3D_OK);
        EXPECT_EQ(Pixel(RIGHT_INSIDE), GREEN) << format;
        EXPECT_EQ(Pixel(LEFT_INSIDE), BLACK) << format;
        EXPECT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 3, 0, 1), D3DERR_INVALIDCALL)
            << "vertices past the end";
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET, BLACK, 1.0f, 0);
    }
}

TEST_F(DeviceBufferDrawTest, ARewriteAfterALockShowsInTheNextDraw) {
    std::vector<ScreenVertex> triangles = TwoTriangles(RED, GREEN);
    IDirect3DVertexBuffer8* vertices = MakeVertices(m_device, triangles);
    IDirect3DIndexBuffer8* indices = MakeIndices(m_device, D3DFMT_INDEX16);
    m_device->SetStreamSource(0, vertices, sizeof(ScreenVertex));
    m_device->SetIndices(indices, 0);
    ASSERT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 6, 0, 2), D3D_OK);
    EXPECT_EQ(Pixel(LEFT_INSIDE), RED);
    EXPECT_EQ(Pixel(RIGHT_INSIDE), GREEN);

    // Only the right triangle's vertices are locked, rewritten and uploaded.
    for (int i = 3; i < 6; ++i) triangles[i].color = BLUE;
    uint64_t draws = 0, bytes = 0, drawsAfter = 0, bytesAfter = 0;
    Counters(&draws, &bytes);
    const UINT half = 3 * sizeof(ScreenVertex);
    Fill(vertices, &triangles[3], half, half);
    Counters(&drawsAfter, &bytesAfter);
    EXPECT_EQ(bytesAfter, bytes + half);
    ASSERT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 6, 0, 2), D3D_OK);
    EXPECT_EQ(Pixel(LEFT_INSIDE), RED);
    EXPECT_EQ(Pixel(RIGHT_INSIDE), BLUE);

    // A read-only lock uploads nothing.
    BYTE* data = nullptr;
    ASSERT_EQ(vertices->Lock(0, 0, &data, D3DLOCK_READONLY), D3D_OK);
    ASSERT_EQ(vertices->Unlock(), D3D_OK);
    Counters(&draws, &bytes);
    EXPECT_EQ(bytes, bytesAfter);
    vertices->Release();
    indices->Release();
}

// Screen quads gathered before and after a draw from buffers are streamed
// through the device's own buffers, and the mesh's buffer stays as it was.
TEST_F(DeviceBufferDrawTest, ScreenDrawsAroundADrawFromBuffersKeepTheirOrderAndLeaveTheBufferAlone) {
    IDirect3DVertexBuffer8* vertices = MakeVertices(m_device, TwoTriangles(RED, GREEN));
    IDirect3DIndexBuffer8* indices = MakeIndices(m_device, D3DFMT_INDEX16);
    m_device->SetStreamSource(0, vertices, sizeof(ScreenVertex));
    m_device->SetIndices(indices, 0);
    auto quad = [&](float left, DWORD color) {
        const ScreenVertex v[4] = {{left, 10, 0, 1, color, 0, 0},
                                   {left + 20, 10, 0, 1, color, 0, 0},
                                   {left + 20, 30, 0, 1, color, 0, 0},
                                   {left, 30, 0, 1, color, 0, 0}};
        ASSERT_EQ(m_device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, v, sizeof(ScreenVertex)), D3D_OK);
    };
    quad(15, BLUE);  // under the left triangle
    ASSERT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 6, 0, 2), D3D_OK);
    quad(115, BLUE);  // over the right triangle
    EXPECT_EQ(Pixel(LEFT_INSIDE), RED);
    EXPECT_EQ(Pixel(RIGHT_INSIDE), BLUE);

    m_device->Clear(0, nullptr, D3DCLEAR_TARGET, BLACK, 1.0f, 0);
    ASSERT_EQ(m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 6, 0, 2), D3D_OK);
    EXPECT_EQ(Pixel(LEFT_INSIDE), RED);
    EXPECT_EQ(Pixel(RIGHT_INSIDE), GREEN);
    vertices->Release();
    indices->Release();
}
