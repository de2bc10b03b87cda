/*
 * Creates byte buffers that start with one reference, the caller's, and delete themselves on the
 * last Release.
 */
#include "D3DXMeshBuffer.h"

ULONG D3DXMeshBuffer::Release() {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

HRESULT D3DXCreateBuffer(DWORD size, ID3DXBuffer** buffer) {
    if (!buffer) return D3DERR_INVALIDCALL;
    *buffer = new D3DXMeshBuffer(size);
    return D3D_OK;
}
