/*
 * Hands out pointers into one zero-filled byte vector that is sized at construction and not
 * resized here, and counts the locks taken.
 */
#include "d3d/Direct3DVertexBuffer8.h"

Direct3DVertexBuffer8::Direct3DVertexBuffer8(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool)
    : m_desc{D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, usage, pool, length, fvf}, m_bytes(length, 0) {}

ULONG Direct3DVertexBuffer8::AddRef() { return ++m_refs; }

ULONG Direct3DVertexBuffer8::Release() {
    ULONG refs = --m_refs;
    if (refs == 0) delete this;
    return refs;
}

HRESULT Direct3DVertexBuffer8::Lock(UINT offset, UINT size, BYTE** data, DWORD flags) {
    // Subtracting after the offset check avoids the wraparound that offset + size could have: with
    // Size 100 and offset 60, at most 40 passes.
    if (!data || offset > m_desc.Size || size > m_desc.Size - offset) return D3DERR_INVALIDCALL;
    ++m_locks;
    *data = m_bytes.data() + offset;
    return D3D_OK;
}

HRESULT Direct3DVertexBuffer8::Unlock() {
    if (m_locks == 0) return D3DERR_INVALIDCALL;
    --m_locks;
    return D3D_OK;
}

HRESULT Direct3DVertexBuffer8::GetDesc(D3DVERTEXBUFFER_DESC* desc) {
    if (!desc) return D3DERR_INVALIDCALL;
    *desc = m_desc;
    return D3D_OK;
}
