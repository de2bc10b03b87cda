// A managed buffer of 16- or 32-bit indices.
#pragma once

#include "d3d/Direct3DBuffer8.h"
#include "d3d/d3d8.h"

class Direct3DIndexBuffer8 : public Direct3DBuffer8<IDirect3DIndexBuffer8> {
  public:
    // format is D3DFMT_INDEX16 or D3DFMT_INDEX32.
    Direct3DIndexBuffer8(Direct3DDevice8* device, UINT size, D3DFORMAT format)
        : Direct3DBuffer8(device, GL_ELEMENT_ARRAY_BUFFER, size), m_format(format) {}

    HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) override;

    // Bytes per index: 2 or 4.
    UINT IndexSize() const { return m_format == D3DFMT_INDEX32 ? 4 : 2; }

  private:
    D3DFORMAT m_format;
};
