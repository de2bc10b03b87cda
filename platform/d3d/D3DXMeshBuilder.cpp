#include "D3DXMeshBuilder.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

#include "d3d/d3dx8mesh.h"

namespace {

D3DXVECTOR3 Sub(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    return D3DXVECTOR3(a.x - b.x, a.y - b.y, a.z - b.z);
}

D3DXVECTOR3 Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
    return D3DXVECTOR3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// Exact equality: normals differing in the last bit count as different and split the vertex.
bool SameVector(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

D3DXMeshBuilder::D3DXMeshBuilder(const D3DXMeshSource& source)
    : m_source(source),
      m_fvf(D3DFVF_XYZ | D3DFVF_NORMAL | (source.colors.empty() ? 0 : D3DFVF_DIFFUSE) |
            (source.hasTexCoords ? D3DFVF_TEX1 : 0)),
      m_stride(D3DXGetFVFVertexSize(m_fvf)) {
    if (m_source.normalCorners.empty()) ComputeSmoothNormals();
    const size_t positions = m_source.positions.size();
    m_vertices.assign(positions * m_stride, 0);
    m_claimed.assign(positions, false);
    m_splits.resize(positions);
    // Every position keeps its own slot (so vertex order follows the file);
    // polygons become fans around their first corner.
    for (size_t face = 0; face < m_source.faceSizes.size(); ++face) {
        const DWORD start = m_source.faceStarts[face];
        for (DWORD k = 1; k + 1 < m_source.faceSizes[face]; ++k) {
            for (DWORD corner : {start, start + k, start + k + 1}) {
                m_indices.push_back(VertexFor(corner));
                m_corners.push_back(m_source.corners[corner]);
            }
            m_attributes.push_back(m_source.faceMaterials[face]);
        }
    }
    // Positions no face uses still get a normal.
    for (size_t p = 0; p < positions; ++p)
        if (!m_claimed[p])
            WriteVertex(static_cast<uint32_t>(p), static_cast<DWORD>(p),
                        m_smoothNormals.empty() ? D3DXVECTOR3(0.0f, 0.0f, 0.0f) : m_smoothNormals[p]);
}

// Sums the face normals around each position and normalizes at the end. The cross product is twice
// the triangle's area long, so large faces weigh more: (0,0,0), (0,1,0), (1,0,0) adds (0,0,-1),
// pointing at a viewer who looks along +Z.
void D3DXMeshBuilder::ComputeSmoothNormals() {
    m_smoothNormals.assign(m_source.positions.size(), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
    for (size_t face = 0; face < m_source.faceSizes.size(); ++face) {
        const DWORD start = m_source.faceStarts[face];
        for (DWORD k = 1; k + 1 < m_source.faceSizes[face]; ++k) {
            const DWORD a = m_source.corners[start], b = m_source.corners[start + k],
                        c = m_source.corners[start + k + 1];
            // Clockwise triangles face the viewer (left-handed): the area-weighted face normal.
            const D3DXVECTOR3 n = Cross(Sub(m_source.positions[b], m_source.positions[a]),
                                        Sub(m_source.positions[c], m_source.positions[a]));
            for (DWORD p : {a, b, c}) {
                m_smoothNormals[p].x += n.x;
                m_smoothNormals[p].y += n.y;
                m_smoothNormals[p].z += n.z;
            }
        }
    }
    for (D3DXVECTOR3& n : m_smoothNormals) {
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // Positions without a face, or whose face normals cancel out, keep the zero vector.
        if (length > 0.0f) n = D3DXVECTOR3(n.x / length, n.y / length, n.z / length);
    }
}

// normalCorners runs parallel to corners, so one corner number serves both; when it is empty the
// normal depends on the position alone.
D3DXVECTOR3 D3DXMeshBuilder::CornerNormal(DWORD corner) const {
    if (m_source.normalCorners.empty()) return m_smoothNormals[m_source.corners[corner]];
    return m_source.normals[m_source.normalCorners[corner]];
}

// Position, normal, then the diffuse colour and texture coordinates where the file has them.
void D3DXMeshBuilder::WriteVertex(uint32_t slot, DWORD position, const D3DXVECTOR3& normal) {
    uint8_t* out = &m_vertices[static_cast<size_t>(slot) * m_stride];
    auto put = [&out](const void* value, size_t size) {
        std::memcpy(out, value, size);
        out += size;
    };
    put(&m_source.positions[position], sizeof(D3DXVECTOR3));
    put(&normal, sizeof(D3DXVECTOR3));
    if (!m_source.colors.empty()) put(&m_source.colors[position], sizeof(D3DCOLOR));
    if (m_source.hasTexCoords) put(&m_source.texCoords[position], sizeof(D3DXVECTOR2));
}

// The vertex of a polygon corner: the position's own slot when free or when
// it already has this normal, else a vertex with this normal added at the end.
uint32_t D3DXMeshBuilder::VertexFor(DWORD corner) {
    const DWORD position = m_source.corners[corner];
    const D3DXVECTOR3 normal = CornerNormal(corner);
    auto normalAt = [this](uint32_t slot) {
        float n[3];
        // The normal starts after the three position floats, at byte 12.
        std::memcpy(n, &m_vertices[static_cast<size_t>(slot) * m_stride + 12], sizeof(n));
        return D3DXVECTOR3(n[0], n[1], n[2]);
    };
    // The first corner to arrive takes the position's own slot, so its vertex index equals its
    // position index.
    if (!m_claimed[position]) {
        m_claimed[position] = true;
        WriteVertex(position, position, normal);
        return position;
    }
    if (SameVector(normalAt(position), normal)) return position;
    for (uint32_t slot : m_splits[position])
        if (SameVector(normalAt(slot), normal)) return slot;
    // Taken before the resize, so it is the index of the vertex about to be added. A cube with 8
    // positions and flat face normals gets its first split at 8 and ends with 24 vertices.
    const uint32_t slot = static_cast<uint32_t>(m_vertices.size() / m_stride);
    m_vertices.resize(m_vertices.size() + m_stride);
    m_splits[position].push_back(slot);
    WriteVertex(slot, position, normal);
    return slot;
}

// Entry i names the triangle across the edge from corner i to the next corner of the same
// triangle, or 0xffffffff where there is none.
std::vector<DWORD> D3DXMeshBuilder::Adjacency() const {
    const DWORD NONE = 0xffffffffu;
    std::vector<DWORD> adjacency(m_corners.size(), NONE);
    // Edges by their two positions, whatever the vertex split: first triangle seen per edge.
    std::unordered_map<uint64_t, DWORD> firstEdge;
    auto key = [](DWORD a, DWORD b) {
        // The smaller position goes first, so both directions of an edge give the same key;
        // neighbouring faces usually run along it in opposite directions.
        return a < b ? (static_cast<uint64_t>(a) << 32 | b) : (static_cast<uint64_t>(b) << 32 | a);
    };
    for (DWORD i = 0; i < m_corners.size(); ++i) {
        const DWORD triangle = i / 3;
        // Wraps within the triangle: corner 5 is followed by 3, not 6.
        const DWORD next = triangle * 3 + (i % 3 + 1) % 3;
        auto inserted = firstEdge.emplace(key(m_corners[i], m_corners[next]), i);
        if (inserted.second) continue;
        const DWORD other = inserted.first->second;
        // Links both sides at once. For a quad with corners 0,1,2 and 0,2,3, entry 3 meets entry 2
        // on the diagonal, so entry 2 becomes 1 and entry 3 becomes 0. Once an edge is paired,
        // further triangles on it stay unlinked, and a triangle is not linked to itself.
        if (adjacency[other] == NONE && other / 3 != triangle) {
            adjacency[other] = triangle;
            adjacency[i] = other / 3;
        }
    }
    return adjacency;
}
