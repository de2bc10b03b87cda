// A block of bytes handed out by the mesh functions (adjacency, materials).
#pragma once

#include <vector>

#include "d3d/d3dx8mesh.h"

class D3DXMeshBuffer : public ID3DXBuffer {
  public:
    explicit D3DXMeshBuffer(size_t size) : m_bytes(size) {}

    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override;
    LPVOID GetBufferPointer() override { return m_bytes.data(); }
    DWORD GetBufferSize() override { return static_cast<DWORD>(m_bytes.size()); }

  private:
    std::vector<uint8_t> m_bytes;
    ULONG m_refs = 1;
};
