#include "d3d/Direct3DVertexBuffer8.h"

HRESULT Direct3DVertexBuffer8::GetDesc(D3DVERTEXBUFFER_DESC* desc) {
    if (!desc) return D3DERR_INVALIDCALL;
    *desc = D3DVERTEXBUFFER_DESC{D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, 0,
                                 D3DPOOL_MANAGED,   Buffer().Size(),       m_fvf};
    return D3D_OK;
}
