#include "d3d/Direct3DIndexBuffer8.h"

HRESULT Direct3DIndexBuffer8::GetDesc(D3DINDEXBUFFER_DESC* desc) {
    if (!desc) return D3DERR_INVALIDCALL;
    *desc = D3DINDEXBUFFER_DESC{m_format, D3DRTYPE_INDEXBUFFER, 0, D3DPOOL_MANAGED, Buffer().Size()};
    return D3D_OK;
}
