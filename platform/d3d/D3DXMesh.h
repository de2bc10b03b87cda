// The mesh object: vertices and three indices per face in buffers of the
// device that draws it, an attribute id per face, and after sorting, one
// contiguous face range per subset.
#pragma once

#include <vector>

#include "d3d/d3dx8mesh.h"

class D3DXMesh : public ID3DXMesh {
  public:
    // indices: three per face; attributes: one per face. The device (not
    // referenced: it outlives every model) makes the buffers and draws the
    // mesh; without one, the buffers live in memory and the mesh cannot be
    // drawn. Fails as the device's buffer creation does.
    static HRESULT Create(IDirect3DDevice8* device, DWORD fvf, const std::vector<uint8_t>& vertices,
                          const std::vector<uint32_t>& indices, std::vector<DWORD> attributes,
                          ID3DXMesh** mesh);

    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override;
    HRESULT DrawSubset(DWORD attribId) override;
    DWORD GetNumFaces() override { return static_cast<DWORD>(m_attributes.size()); }
    DWORD GetNumVertices() override { return m_vertexCount; }
    DWORD GetFVF() override { return m_fvf; }
    DWORD GetOptions() override { return m_options; }
    HRESULT GetVertexBuffer(IDirect3DVertexBuffer8** buffer) override;
    HRESULT LockVertexBuffer(DWORD flags, BYTE** data) override {
        return m_vertices->Lock(0, 0, data, flags);
    }
    HRESULT UnlockVertexBuffer() override { return m_vertices->Unlock(); }
    HRESULT LockIndexBuffer(DWORD flags, BYTE** data) override { return m_indices->Lock(0, 0, data, flags); }
    HRESULT UnlockIndexBuffer() override { return m_indices->Unlock(); }
    HRESULT LockAttributeBuffer(DWORD flags, DWORD** data) override;
    HRESULT UnlockAttributeBuffer() override { return D3D_OK; }
    HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* table, DWORD* count) override;
    HRESULT OptimizeInplace(DWORD flags, const DWORD* adjacencyIn, DWORD* adjacencyOut, DWORD* faceRemap,
                            ID3DXBuffer** vertexRemap) override;

  private:
    D3DXMesh(IDirect3DDevice8* device, DWORD fvf, DWORD vertexCount, std::vector<DWORD> attributes);
    ~D3DXMesh() override;

    HRESULT Fill(const std::vector<uint8_t>& vertices, const std::vector<uint32_t>& indices);
    size_t IndexSize() const { return (m_options & D3DXMESH_32BIT) ? 4 : 2; }
    uint32_t Index(const BYTE* indices, size_t i) const;
    void SortFaces(BYTE* indices);
    void BuildTable(const BYTE* indices);
    HRESULT Draw(DWORD firstFace, DWORD faceCount, DWORD firstVertex, DWORD vertexCount);

    IDirect3DDevice8* m_device;
    DWORD m_fvf;
    DWORD m_stride;
    DWORD m_vertexCount;
    DWORD m_options;
    IDirect3DVertexBuffer8* m_vertices = nullptr;
    IDirect3DIndexBuffer8* m_indices = nullptr;  // 16- or 32-bit, three per face
    std::vector<DWORD> m_attributes;
    std::vector<D3DXATTRIBUTERANGE> m_table;
    ULONG m_refs = 1;
};
