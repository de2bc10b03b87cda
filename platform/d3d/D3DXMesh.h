// The mesh object: vertices, three indices and an attribute id per face, and
// after sorting, one contiguous face range per subset.
#pragma once

#include <vector>

#include "D3DXMeshVertexBuffer.h"
#include "d3dx8mesh.h"

class D3DXMesh : public ID3DXMesh {
  public:
    // indices: three per face; attributes: one per face. The device (not
    // referenced: it outlives every model) draws the mesh.
    D3DXMesh(IDirect3DDevice8* device, DWORD fvf, std::vector<uint8_t> vertices,
             std::vector<uint32_t> indices, std::vector<DWORD> attributes);
    ~D3DXMesh() override;

    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override;
    HRESULT DrawSubset(DWORD attribId) override;
    DWORD GetNumFaces() override { return static_cast<DWORD>(m_attributes.size()); }
    DWORD GetNumVertices() override { return m_vertexCount; }
    DWORD GetFVF() override { return m_fvf; }
    DWORD GetOptions() override { return m_options; }
    HRESULT GetVertexBuffer(IDirect3DVertexBuffer8** buffer) override;
    HRESULT LockVertexBuffer(DWORD flags, BYTE** data) override;
    HRESULT UnlockVertexBuffer() override { return m_vertices->Unlock(); }
    HRESULT LockIndexBuffer(DWORD flags, BYTE** data) override;
    HRESULT UnlockIndexBuffer() override { return D3D_OK; }
    HRESULT LockAttributeBuffer(DWORD flags, DWORD** data) override;
    HRESULT UnlockAttributeBuffer() override { return D3D_OK; }
    HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* table, DWORD* count) override;
    HRESULT OptimizeInplace(DWORD flags, const DWORD* adjacencyIn, DWORD* adjacencyOut, DWORD* faceRemap,
                            ID3DXBuffer** vertexRemap) override;

  private:
    uint32_t Index(size_t i) const;
    void SetIndex(size_t i, uint32_t value);
    HRESULT Draw(const void* indices, DWORD faceCount, DWORD firstVertex, DWORD vertexCount);

    IDirect3DDevice8* m_device;
    DWORD m_fvf;
    DWORD m_stride;
    DWORD m_vertexCount;
    DWORD m_options;
    D3DXMeshVertexBuffer* m_vertices;
    std::vector<uint8_t> m_indices;  // 16- or 32-bit, three per face
    std::vector<DWORD> m_attributes;
    std::vector<D3DXATTRIBUTERANGE> m_table;
    std::vector<uint8_t> m_scratch;  // indices of one subset of an unsorted mesh
    ULONG m_refs = 1;
};
