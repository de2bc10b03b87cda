// Turns a D3DXMeshSource into packed vertices, triangle indices, one
// attribute per triangle and the triangles' adjacency.
#pragma once

#include <vector>

#include "D3DXMeshSource.h"

class D3DXMeshBuilder {
  public:
    explicit D3DXMeshBuilder(const D3DXMeshSource& source);

    DWORD Fvf() const { return m_fvf; }
    std::vector<uint8_t>& Vertices() { return m_vertices; }
    std::vector<uint32_t>& Indices() { return m_indices; }
    std::vector<DWORD>& Attributes() { return m_attributes; }
    // Three per triangle: the triangle across each edge, or 0xFFFFFFFF.
    std::vector<DWORD> Adjacency() const;

  private:
    D3DXVECTOR3 CornerNormal(DWORD corner) const;
    uint32_t VertexFor(DWORD corner);
    void WriteVertex(uint32_t slot, DWORD position, const D3DXVECTOR3& normal);
    void ComputeSmoothNormals();

    const D3DXMeshSource& m_source;
    DWORD m_fvf;
    DWORD m_stride;
    std::vector<D3DXVECTOR3> m_smoothNormals;  // per position, when the file has none
    std::vector<uint8_t> m_vertices;
    std::vector<bool> m_claimed;                  // position slot already holds a vertex
    std::vector<std::vector<uint32_t>> m_splits;  // per position: further vertices with other normals
    std::vector<uint32_t> m_indices;
    std::vector<DWORD> m_corners;  // per index: the position it came from
    std::vector<DWORD> m_attributes;
};
