/*
 * Implements reference counting, range-checked locking and the description of a vertex buffer kept
 * in a byte vector.
 */
#include "D3DXMeshVertexBuffer.h"

ULONG D3DXMeshVertexBuffer::Release() {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

HRESULT D3DXMeshVertexBuffer::Lock(UINT offset, UINT size, BYTE** data, DWORD) {
    // Testing the offset first keeps the subtraction from wrapping. With 100 bytes, offset 80
    // allows a size of up to 20.
    if (!data || offset > m_bytes.size() || size > m_bytes.size() - offset) return D3DERR_INVALIDCALL;
    *data = m_bytes.data() + offset;
    return D3D_OK;
}

HRESULT D3DXMeshVertexBuffer::GetDesc(D3DVERTEXBUFFER_DESC* desc) {
    if (!desc) return D3DERR_INVALIDCALL;
    *desc = D3DVERTEXBUFFER_DESC{D3DFMT_VERTEXDATA,
                                 D3DRTYPE_VERTEXBUFFER,
                                 0,
                                 D3DPOOL_MANAGED,
                                 static_cast<UINT>(m_bytes.size()),
                                 m_fvf};
    return D3D_OK;
}
