// A managed vertex buffer of one flexible vertex format.
#pragma once

#include "d3d/Direct3DBuffer8.h"
#include "d3d/d3d8.h"

class Direct3DVertexBuffer8 : public Direct3DBuffer8<IDirect3DVertexBuffer8> {
  public:
    Direct3DVertexBuffer8(Direct3DDevice8* device, UINT size, DWORD fvf)
        : Direct3DBuffer8(device, GL_ARRAY_BUFFER, size), m_fvf(fvf) {}

    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;

  private:
    DWORD m_fvf;
};
