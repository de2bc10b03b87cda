#include "d3d/NullDirect3DDevice8.h"

#include <new>

#include "d3d/DeviceStates.h"
#include "d3d/Direct3DTexture8.h"
#include "d3d/d3d8ext.h"

HRESULT D3DCreateNullDevice(IDirect3DDevice8** device) {
    if (!device) return D3DERR_INVALIDCALL;
    *device = new NullDirect3DDevice8();
    return D3D_OK;
}

NullDirect3DDevice8::NullDirect3DDevice8() { ResetStates(); }

void NullDirect3DDevice8::ResetStates() {
    m_state.Reset();
    m_bound.Clear();
    m_inScene = false;
}

void NullDirect3DDevice8::RecordCalls(bool on) { m_recording = on; }

void NullDirect3DDevice8::Record(const char* name, std::initializer_list<DWORD> arguments) {
    if (!m_recording) return;
    std::string line = std::string(name) + "(";
    // Empty for the first argument only, so {3, 255} becomes "3, 255" and an empty list leaves
    // just "()".
    const char* separator = "";
    for (DWORD argument : arguments) {
        line += separator + std::to_string(argument);
        separator = ", ";
    }
    m_calls.push_back(line + ")");
}

ULONG NullDirect3DDevice8::AddRef() { return ++m_refs; }

ULONG NullDirect3DDevice8::Release() {
    ULONG refs = --m_refs;
    if (refs == 0) delete this;
    return refs;
}

// Nothing is shown, so nothing is ever lost.
HRESULT NullDirect3DDevice8::TestCooperativeLevel() { return D3D_OK; }

HRESULT NullDirect3DDevice8::Reset(D3DPRESENT_PARAMETERS* params) {
    Record("Reset", {});
    if (!params) return D3DERR_INVALIDCALL;
    ResetStates();
    return D3D_OK;
}

HRESULT NullDirect3DDevice8::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                                   DWORD stencil) {
    Record("Clear", {flags, color});
    // Masks out the two accepted flags and refuses whatever is left: target with depth passes, but
    // adding D3DCLEAR_STENCIL leaves that bit set and fails.
    return (flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER)) ? D3DERR_INVALIDCALL : D3D_OK;
}

HRESULT NullDirect3DDevice8::BeginScene() {
    Record("BeginScene", {});
    // Scenes do not nest: a second BeginScene fails and leaves the first scene open.
    if (m_inScene) return D3DERR_INVALIDCALL;
    m_inScene = true;
    return D3D_OK;
}

HRESULT NullDirect3DDevice8::EndScene() {
    Record("EndScene", {});
    if (!m_inScene) return D3DERR_INVALIDCALL;
    m_inScene = false;
    return D3D_OK;
}

HRESULT NullDirect3DDevice8::Present(const RECT* source, const RECT* dest, HWND overrideWindow,
                                     const RGNDATA* dirtyRegion) {
    Record("Present", {});
    return D3D_OK;
}

HRESULT NullDirect3DDevice8::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    Record("SetRenderState", {static_cast<DWORD>(state), value});
    return m_state.SetRenderState(state, value);
}

HRESULT NullDirect3DDevice8::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
    return m_state.GetRenderState(state, value);
}

HRESULT NullDirect3DDevice8::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    Record("SetTextureStageState", {stage, static_cast<DWORD>(type), value});
    return m_state.SetTextureStageState(stage, type, value);
}

HRESULT NullDirect3DDevice8::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
    return m_state.GetTextureStageState(stage, type, value);
}

HRESULT NullDirect3DDevice8::SetTexture(DWORD stage, IDirect3DTexture8* texture) {
    if (m_recording)
        m_calls.push_back("SetTexture(" + std::to_string(stage) + (texture ? ", texture)" : ", null)"));
    return m_state.SetTexture(stage, texture);
}

HRESULT NullDirect3DDevice8::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
    Record("SetTransform", {static_cast<DWORD>(state)});
    return m_state.SetTransform(state, matrix);
}

HRESULT NullDirect3DDevice8::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
    return m_state.GetTransform(state, matrix);
}

HRESULT NullDirect3DDevice8::SetMaterial(const D3DMATERIAL8* material) {
    Record("SetMaterial", {});
    return m_state.SetMaterial(material);
}

HRESULT NullDirect3DDevice8::SetLight(DWORD index, const D3DLIGHT8* light) {
    Record("SetLight", {index});
    return m_state.SetLight(index, light);
}

HRESULT NullDirect3DDevice8::LightEnable(DWORD index, BOOL enable) {
    Record("LightEnable", {index, static_cast<DWORD>(enable)});
    return m_state.LightEnable(index, enable);
}

HRESULT NullDirect3DDevice8::SetVertexShader(DWORD fvf) {
    Record("SetVertexShader", {fvf});
    return m_state.SetVertexShader(fvf);
}

HRESULT NullDirect3DDevice8::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                                             UINT stride) {
    Record("DrawPrimitiveUP", {static_cast<DWORD>(type), primitiveCount, stride});
    bool knownType = type >= D3DPT_POINTLIST && type <= D3DPT_TRIANGLEFAN;
    return knownType && m_inScene && m_state.Fvf() && vertices ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT NullDirect3DDevice8::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices,
                                                    UINT primitiveCount, const void* indices,
                                                    D3DFORMAT indexFormat, const void* vertices,
                                                    UINT stride) {
    Record("DrawIndexedPrimitiveUP", {static_cast<DWORD>(type), minIndex, numVertices, primitiveCount,
                                      static_cast<DWORD>(indexFormat), stride});
    bool knownType = type >= D3DPT_POINTLIST && type <= D3DPT_TRIANGLEFAN;
    bool knownIndices = indices && (indexFormat == D3DFMT_INDEX16 || indexFormat == D3DFMT_INDEX32);
    return knownType && knownIndices && m_inScene && m_state.Fvf() && vertices ? D3D_OK : D3DERR_INVALIDCALL;
}

// Buffers, like textures, keep their bytes in memory only.
HRESULT NullDirect3DDevice8::CreateVertexBuffer(UINT length, DWORD, DWORD fvf, D3DPOOL,
                                                IDirect3DVertexBuffer8** buffer) {
    Record("CreateVertexBuffer", {length, fvf});
    if (!buffer) return D3DERR_INVALIDCALL;
    *buffer = new (std::nothrow) Direct3DVertexBuffer8(nullptr, length, fvf);
    return *buffer ? D3D_OK : D3DERR_OUTOFVIDEOMEMORY;
}

HRESULT NullDirect3DDevice8::CreateIndexBuffer(UINT length, DWORD, D3DFORMAT format, D3DPOOL,
                                               IDirect3DIndexBuffer8** buffer) {
    Record("CreateIndexBuffer", {length, static_cast<DWORD>(format)});
    if (!buffer) return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    if (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32) return D3DERR_INVALIDCALL;
    *buffer = new (std::nothrow) Direct3DIndexBuffer8(nullptr, length, format);
    return *buffer ? D3D_OK : D3DERR_OUTOFVIDEOMEMORY;
}

HRESULT NullDirect3DDevice8::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) {
    Record("SetStreamSource", {stream, stride});
    return m_bound.SetStream(stream, buffer, stride, nullptr);
}

HRESULT NullDirect3DDevice8::SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertex) {
    Record("SetIndices", {baseVertex});
    return m_bound.SetIndices(buffer, baseVertex, nullptr);
}

HRESULT NullDirect3DDevice8::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices,
                                                  UINT startIndex, UINT primitiveCount) {
    Record("DrawIndexedPrimitive",
           {static_cast<DWORD>(type), minIndex, numVertices, startIndex, primitiveCount});
    UINT indexCount = 0;
    if (!PrimitiveVertexCount(type, primitiveCount, &indexCount) || !m_inScene || !m_state.Fvf())
        return D3DERR_INVALIDCALL;
    return m_bound.CheckDraw(minIndex, numVertices, startIndex, indexCount);
}

// The texels live in memory only, as they do in a texture that outlived its device.
HRESULT NullDirect3DDevice8::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                                           D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture) {
    Record("CreateTexture", {width, height});
    if (!texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    // Both 0 and 1 levels are accepted and give the same one-level texture. The output has been
    // set to null by now, so a caller does not keep a stale pointer after a refusal.
    if (width == 0 || height == 0 || levels > 1 || format != D3DFMT_A8R8G8B8) return D3DERR_INVALIDCALL;
    // The null device keeps the texture from making any GL call. It starts with one reference,
    // which belongs to the caller.
    Direct3DTexture8* created = new (std::nothrow) Direct3DTexture8(nullptr, width, height);
    if (!created) return D3DERR_OUTOFVIDEOMEMORY;
    *texture = created;
    return D3D_OK;
}
