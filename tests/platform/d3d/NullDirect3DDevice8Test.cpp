// The device that draws nothing: it answers every call as the drawing device does, keeps what is
// set so that it reads back, and records the calls it gets.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestDevice.h"
#include "d3d/NullDirect3DDevice8.h"
#include "d3d/d3dx8.h"

namespace {

// The device is reference counted, so the smart pointer gives up its reference with Release()
// instead of delete. This also happens when a failed ASSERT leaves a test early.
struct DeviceReleaser {
    void operator()(IDirect3DDevice8* device) const { device->Release(); }
};
using DevicePtr = std::unique_ptr<IDirect3DDevice8, DeviceReleaser>;

// Uses EXPECT because ASSERT returns without a value and cannot stand in a function that returns
// one. A failed creation is therefore reported, but the caller still carries on with whatever
// pointer it got.
DevicePtr MakeNullDevice() {
    IDirect3DDevice8* device = nullptr;
    EXPECT_EQ(D3DCreateNullDevice(&device), D3D_OK);
    return DevicePtr(device);
}

// The braces zero the remaining fields, so Attenuation1 and Attenuation2 stay 0. Passing 0 makes
// all three factors zero, which SetLight is expected to refuse; passing 1 gives a constant divisor
// of 1 at any distance.
D3DLIGHT8 PointLight(float attenuation) {
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_POINT;
    light.Range = 10.0f;
    light.Attenuation0 = attenuation;
    return light;
}

// The corners of a 10 by 10 square, in order around its edge. As a fan they give the triangles
// 0-1-2 and 0-2-3.
const ScreenVertex FAN[4] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0},
                             {10, 0, 0, 1, 0xFFFFFFFF, 1, 0},
                             {10, 10, 0, 1, 0xFFFFFFFF, 1, 1},
                             {0, 10, 0, 1, 0xFFFFFFFF, 0, 1}};
// The same two triangles written out as a list: 2 triangles of 3 indices each, with corners 0 and
// 2 used twice.
const WORD FAN_INDICES[6] = {0, 1, 2, 0, 2, 3};

// Sets buffers of the device holding FAN and FAN_INDICES; the device keeps them.
HRESULT SetFanBuffers(IDirect3DDevice8* d) {
    IDirect3DVertexBuffer8* vertices = nullptr;
    IDirect3DIndexBuffer8* indices = nullptr;
    d->CreateVertexBuffer(sizeof(FAN), 0, SCREEN_FVF, D3DPOOL_MANAGED, &vertices);
    d->CreateIndexBuffer(sizeof(FAN_INDICES), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices);
    BYTE* bytes = nullptr;
    vertices->Lock(0, 0, &bytes, 0);
    std::memcpy(bytes, FAN, sizeof(FAN));
    vertices->Unlock();
    indices->Lock(0, 0, &bytes, 0);
    std::memcpy(bytes, FAN_INDICES, sizeof(FAN_INDICES));
    indices->Unlock();
    HRESULT result = d->SetStreamSource(0, vertices, sizeof(ScreenVertex));
    if (SUCCEEDED(result)) result = d->SetIndices(indices, 0);
    vertices->Release();
    indices->Release();
    return result;
}

// One call the game or a test could make, with what the drawing device answers, run in order on
// a fresh device of each kind.
struct Call {
    // Printed when an answer differs, to tell which step of the sequence failed.
    const char* what;
    // Takes the device as an argument so that one entry can run against both kinds.
    std::function<HRESULT(IDirect3DDevice8*)> call;
    HRESULT answer;
};

std::vector<Call> Calls() {
    static D3DLIGHT8 unattenuated = PointLight(0.0f), attenuated = PointLight(1.0f);
    static D3DMATRIX matrix{};
    static DWORD value = 0;
    return {
        {"draw before BeginScene",
         [](IDirect3DDevice8* d) {
             return d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, FAN, sizeof(ScreenVertex));
         },
         D3DERR_INVALIDCALL},
        {"EndScene before BeginScene", [](IDirect3DDevice8* d) { return d->EndScene(); }, D3DERR_INVALIDCALL},
        {"Clear of an unknown buffer",
         [](IDirect3DDevice8* d) { return d->Clear(0, nullptr, 0x8, 0, 1.0f, 0); }, D3DERR_INVALIDCALL},
        {"Clear", [](IDirect3DDevice8* d) { return d->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0); },
         D3D_OK},
        {"BeginScene", [](IDirect3DDevice8* d) { return d->BeginScene(); }, D3D_OK},
        {"BeginScene twice", [](IDirect3DDevice8* d) { return d->BeginScene(); }, D3DERR_INVALIDCALL},
        {"draw before a vertex format",
         [](IDirect3DDevice8* d) {
             return d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, FAN, sizeof(ScreenVertex));
         },
         D3DERR_INVALIDCALL},
        {"vertex format without a position",
         [](IDirect3DDevice8* d) { return d->SetVertexShader(D3DFVF_DIFFUSE); }, D3DERR_INVALIDCALL},
        {"screen vertex format", [](IDirect3DDevice8* d) { return d->SetVertexShader(SCREEN_FVF); }, D3D_OK},
        {"draw",
         [](IDirect3DDevice8* d) {
             return d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, FAN, sizeof(ScreenVertex));
         },
         D3D_OK},
        {"draw without vertices",
         [](IDirect3DDevice8* d) {
             return d->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, nullptr, sizeof(ScreenVertex));
         },
         D3DERR_INVALIDCALL},
        {"indexed draw",
         [](IDirect3DDevice8* d) {
             return d->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, FAN_INDICES, D3DFMT_INDEX16, FAN,
                                              sizeof(ScreenVertex));
         },
         D3D_OK},
        {"indexed draw with an unknown index format",
         [](IDirect3DDevice8* d) {
             return d->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, FAN_INDICES, D3DFMT_A8R8G8B8, FAN,
                                              sizeof(ScreenVertex));
         },
         D3DERR_INVALIDCALL},
        {"draw from buffers before any is set",
         [](IDirect3DDevice8* d) { return d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2); },
         D3DERR_INVALIDCALL},
        {"stream 1", [](IDirect3DDevice8* d) { return d->SetStreamSource(1, nullptr, sizeof(ScreenVertex)); },
         D3DERR_INVALIDCALL},
        {"index buffer of an unknown format",
         [](IDirect3DDevice8* d) {
             IDirect3DIndexBuffer8* indices = nullptr;
             return d->CreateIndexBuffer(6, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &indices);
         },
         D3DERR_INVALIDCALL},
        {"buffers set", SetFanBuffers, D3D_OK},
        {"draw from buffers",
         [](IDirect3DDevice8* d) { return d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2); }, D3D_OK},
        {"draw from buffers past the indices",
         [](IDirect3DDevice8* d) { return d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 3, 2); },
         D3DERR_INVALIDCALL},
        {"draw from buffers past the vertices",
         [](IDirect3DDevice8* d) { return d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 4, 0, 2); },
         D3DERR_INVALIDCALL},
        {"draw from buffers of an unknown type",
         [](IDirect3DDevice8* d) {
             return d->DrawIndexedPrimitive(static_cast<D3DPRIMITIVETYPE>(9), 0, 4, 0, 2);
         },
         D3DERR_INVALIDCALL},
        {"EndScene", [](IDirect3DDevice8* d) { return d->EndScene(); }, D3D_OK},
        {"Present", [](IDirect3DDevice8* d) { return d->Present(nullptr, nullptr, nullptr, nullptr); },
         D3D_OK},
        {"unknown render state",
         [](IDirect3DDevice8* d) { return d->SetRenderState(static_cast<D3DRENDERSTATETYPE>(200), 1); },
         D3DERR_INVALIDCALL},
        {"flat shading (1)", [](IDirect3DDevice8* d) { return d->SetRenderState(D3DRS_SHADEMODE, 1); },
         D3DERR_INVALIDCALL},
        {"reading into nothing",
         [](IDirect3DDevice8* d) { return d->GetRenderState(D3DRS_LIGHTING, nullptr); }, D3DERR_INVALIDCALL},
        {"stage 1",
         [](IDirect3DDevice8* d) { return d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE); },
         D3DERR_INVALIDCALL},
        {"reading stage 1",
         [](IDirect3DDevice8* d) { return d->GetTextureStageState(1, D3DTSS_COLOROP, &value); },
         D3DERR_INVALIDCALL},
        {"texture on stage 1", [](IDirect3DDevice8* d) { return d->SetTexture(1, nullptr); },
         D3DERR_INVALIDCALL},
        {"no texture", [](IDirect3DDevice8* d) { return d->SetTexture(0, nullptr); }, D3D_OK},
        {"unknown transform",
         [](IDirect3DDevice8* d) { return d->SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(9), &matrix); },
         D3DERR_INVALIDCALL},
        {"reading an unknown transform",
         [](IDirect3DDevice8* d) { return d->GetTransform(static_cast<D3DTRANSFORMSTATETYPE>(9), &matrix); },
         D3DERR_INVALIDCALL},
        {"no material", [](IDirect3DDevice8* d) { return d->SetMaterial(nullptr); }, D3DERR_INVALIDCALL},
        {"light 8", [](IDirect3DDevice8* d) { return d->SetLight(8, &attenuated); }, D3DERR_INVALIDCALL},
        {"point light without attenuation", [](IDirect3DDevice8* d) { return d->SetLight(0, &unattenuated); },
         D3DERR_INVALIDCALL},
        {"point light", [](IDirect3DDevice8* d) { return d->SetLight(0, &attenuated); }, D3D_OK},
        {"enabling light 8", [](IDirect3DDevice8* d) { return d->LightEnable(8, TRUE); }, D3DERR_INVALIDCALL},
        {"texture of no size",
         [](IDirect3DDevice8* d) {
             IDirect3DTexture8* texture = nullptr;
             return d->CreateTexture(0, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
         },
         D3DERR_INVALIDCALL},
        {"texture of two levels",
         [](IDirect3DDevice8* d) {
             IDirect3DTexture8* texture = nullptr;
             return d->CreateTexture(4, 4, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
         },
         D3DERR_INVALIDCALL},
        {"Reset without parameters", [](IDirect3DDevice8* d) { return d->Reset(nullptr); },
         D3DERR_INVALIDCALL},
        {"TestCooperativeLevel", [](IDirect3DDevice8* d) { return d->TestCooperativeLevel(); }, D3D_OK},
    };
}

// Both devices are checked against the written answer, not just against each other, so the drawing
// device also proves that the table itself is right.
TEST(NullDirect3DDevice8Test, AnswersEveryCallAsTheDrawingDeviceDoes) {
    D3DTestDevice drawing;
    ASSERT_NE(drawing.Device(), nullptr) << SDL_GetError();
    DevicePtr null = MakeNullDevice();
    // Each step runs on both devices before the next, which keeps them in the same state. EXPECT
    // lets the sequence go on after a mismatch, so one wrong answer early, say at BeginScene, can
    // bring on later ones.
    for (const Call& c : Calls()) {
        EXPECT_EQ(c.call(drawing.Device()), c.answer) << "drawing device: " << c.what;
        EXPECT_EQ(c.call(null.get()), c.answer) << "null device: " << c.what;
    }
}

TEST(NullDirect3DDevice8Test, WhatIsSetReadsBackAndResetRestoresTheDefaults) {
    DevicePtr device = MakeNullDevice();
    D3DTestDevice drawing;
    ASSERT_NE(drawing.Device(), nullptr) << SDL_GetError();
    const D3DRENDERSTATETYPE states[] = {D3DRS_ZENABLE,  D3DRS_SRCBLEND, D3DRS_DESTBLEND, D3DRS_CULLMODE,
                                         D3DRS_LIGHTING, D3DRS_AMBIENT,  D3DRS_ALPHAFUNC};
    for (D3DRENDERSTATETYPE state : states) {
        // The two start out different, so a getter that returned D3D_OK without writing its value
        // would show up as a mismatch.
        DWORD ours = 1234, theirs = 5678;
        ASSERT_EQ(device->GetRenderState(state, &ours), D3D_OK);
        ASSERT_EQ(drawing.Device()->GetRenderState(state, &theirs), D3D_OK);
        EXPECT_EQ(ours, theirs) << "default of render state " << state;
    }

    // The values set here differ from the defaults checked after Reset (TRUE, D3DTOP_SELECTARG1
    // and the identity matrix); otherwise the test could not tell a restored default from a kept
    // value.
    ASSERT_EQ(device->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    ASSERT_EQ(device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE), D3D_OK);
    D3DXMATRIX view;
    D3DXMatrixTranslation(&view, 1.0f, 2.0f, 3.0f);
    ASSERT_EQ(device->SetTransform(D3DTS_VIEW, &view), D3D_OK);

    DWORD value = 0;
    D3DXMATRIX read;
    ASSERT_EQ(device->GetRenderState(D3DRS_LIGHTING, &value), D3D_OK);
    EXPECT_EQ(value, static_cast<DWORD>(FALSE));
    ASSERT_EQ(device->GetTextureStageState(0, D3DTSS_ALPHAOP, &value), D3D_OK);
    EXPECT_EQ(value, static_cast<DWORD>(D3DTOP_MODULATE));
    ASSERT_EQ(device->GetTransform(D3DTS_VIEW, &read), D3D_OK);
    // An exact comparison of floats is fine here, since the matrix is expected back as it was
    // stored, with no arithmetic in between.
    EXPECT_EQ(read, view);

    // Reset needs real parameters; the call table above expects null to be refused.
    D3DPRESENT_PARAMETERS params = GamePresentParameters();
    ASSERT_EQ(device->Reset(&params), D3D_OK);
    ASSERT_EQ(device->GetRenderState(D3DRS_LIGHTING, &value), D3D_OK);
    EXPECT_EQ(value, static_cast<DWORD>(TRUE));
    ASSERT_EQ(device->GetTextureStageState(0, D3DTSS_ALPHAOP, &value), D3D_OK);
    EXPECT_EQ(value, static_cast<DWORD>(D3DTOP_SELECTARG1));
    ASSERT_EQ(device->GetTransform(D3DTS_VIEW, &read), D3D_OK);
    D3DXMATRIX identity;
    // D3DXMatrixIdentity returns the pointer it was given, so the filled matrix can be compared in
    // the same expression.
    EXPECT_EQ(read, *D3DXMatrixIdentity(&identity));
}

TEST(NullDirect3DDevice8Test, RecordsTheCallsWhileAskedTo) {
    DevicePtr device = MakeNullDevice();
    // Recording is reached through the concrete class, and the cast relies on D3DCreateNullDevice
    // having made one. The pointer is only borrowed; device still owns the object.
    auto* null = static_cast<NullDirect3DDevice8*>(device.get());
    device->SetRenderState(D3DRS_LIGHTING, FALSE);  // before recording: not kept
    null->RecordCalls(true);
    device->BeginScene();
    device->SetVertexShader(SCREEN_FVF);
    device->SetTexture(0, nullptr);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, FAN, sizeof(ScreenVertex));
    device->EndScene();
    // Stopping must leave the recorded list in place, because it is read only afterwards.
    null->RecordCalls(false);
    device->Present(nullptr, nullptr, nullptr, nullptr);  // after recording: not kept
    // Enum values are recorded as decimal numbers and a null texture as "null". The draw's record
    // holds the primitive type, the count and the stride, but not the vertex pointer, which would
    // change from run to run.
    const std::vector<std::string> expected = {
        "BeginScene()",
        "SetVertexShader(" + std::to_string(SCREEN_FVF) + ")",
        "SetTexture(0, null)",
        "SetRenderState(" + std::to_string(D3DRS_SRCBLEND) + ", " + std::to_string(D3DBLEND_ONE) + ")",
        "DrawPrimitiveUP(" + std::to_string(D3DPT_TRIANGLEFAN) + ", 2, " +
            std::to_string(sizeof(ScreenVertex)) + ")",
        "EndScene()",
    };
    // Comparing whole vectors checks order and length too, so a missing, extra or swapped call
    // fails.
    EXPECT_EQ(null->Calls(), expected);
    null->ClearCalls();
    EXPECT_TRUE(null->Calls().empty());
}

TEST(NullDirect3DDevice8Test, TexturesKeepTheirTexelsInMemory) {
    DevicePtr device = MakeNullDevice();
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    D3DSURFACE_DESC desc;
    ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, 4u);
    EXPECT_EQ(desc.Height, 2u);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Index 5 lies within the 4 * 2 = 8 texels; with tightly packed rows it is the second texel of
    // the second row (1 * 4 + 1). The value has a different byte in each channel: alpha 80, red
    // FF, green 40, blue 20.
    static_cast<DWORD*>(locked.pBits)[5] = 0x80FF4020;
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    ASSERT_EQ(device->SetTexture(0, texture), D3D_OK);
    // Locks again and reads through the newly returned pointer, so the texel must have outlasted
    // both the unlock and the binding to stage 0.
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(static_cast<DWORD*>(locked.pBits)[5], 0x80FF4020u);
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    // Gives up the reference CreateTexture handed out, while the device is still alive; DevicePtr
    // releases that at the end of the scope.
    texture->Release();
}

}  // namespace
