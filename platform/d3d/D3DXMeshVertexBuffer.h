// A mesh's vertices in ordinary memory: locking gives the packed vertices,
// which the mesh draws from directly, so changes show in the next draw.
#pragma once

#include <vector>

#include "d3d8.h"

class D3DXMeshVertexBuffer : public IDirect3DVertexBuffer8 {
  public:
    D3DXMeshVertexBuffer(size_t size, DWORD fvf) : m_bytes(size), m_fvf(fvf) {}

    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override;
    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) override;
    HRESULT Unlock() override { return D3D_OK; }
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;

    const uint8_t* Data() const { return m_bytes.data(); }

  private:
    std::vector<uint8_t> m_bytes;
    DWORD m_fvf;
    ULONG m_refs = 1;
};
