// Vertices in ordinary memory; meshes lock them to fill or read them and
// draw from the locked pointer, which stays valid for the buffer's life.
#pragma once

#include <vector>

#include "d3d/d3d8.h"

class Direct3DVertexBuffer8 : public IDirect3DVertexBuffer8 {
  public:
    Direct3DVertexBuffer8(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool);

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) override;
    HRESULT Unlock() override;
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) override;

  private:
    ~Direct3DVertexBuffer8() override = default;

    ULONG m_refs = 1;
    D3DVERTEXBUFFER_DESC m_desc;
    std::vector<BYTE> m_bytes;
    UINT m_locks = 0;  // locks may nest; each needs its Unlock
};
