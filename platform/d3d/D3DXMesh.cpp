/*
 * Holds a triangle mesh in memory and draws it one attribute subset at a time, handing vertices
 * and indices to the device with each draw call. Indices are kept as raw bytes whose width, 16 or
 * 32 bits, is settled in the constructor and read from m_options everywhere else. Until
 * OptimizeInplace has run, DrawSubset collects the matching faces on each call; afterwards it
 * looks up a contiguous range in m_table. That table is rebuilt only by OptimizeInplace, so faces
 * or attributes changed later through a lock need another sort.
 */
#include "D3DXMesh.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// Six floats (position and normal) make 24 bytes, two texture coordinates make it 32. Other FVF
// bits do not count, so vertices must have one of these two layouts.
DWORD StrideOf(DWORD fvf) { return (fvf & D3DFVF_TEX1) ? 32 : 24; }

}  // namespace

// The vertex count alone picks the index width: 65535 vertices still get 16-bit indices, 65536 get
// 32-bit ones.
D3DXMesh::D3DXMesh(IDirect3DDevice8* device, DWORD fvf, std::vector<uint8_t> vertices,
                   std::vector<uint32_t> indices, std::vector<DWORD> attributes)
    : m_device(device),
      m_fvf(fvf),
      m_stride(StrideOf(fvf)),
      m_vertexCount(static_cast<DWORD>(vertices.size() / StrideOf(fvf))),
      m_options(D3DXMESH_MANAGED | (vertices.size() / StrideOf(fvf) > 0xffff ? D3DXMESH_32BIT : 0)),
      m_vertices(new D3DXMeshVertexBuffer(vertices.size(), fvf)),
      m_attributes(std::move(attributes)) {
    BYTE* bytes = nullptr;
    m_vertices->Lock(0, 0, &bytes, 0);
    if (!vertices.empty()) std::memcpy(bytes, vertices.data(), vertices.size());
    // SetIndex writes into existing bytes, so the storage must have its full size, at the width
    // from m_options, before the loop.
    m_indices.resize(indices.size() * ((m_options & D3DXMESH_32BIT) ? 4 : 2));
    for (size_t i = 0; i < indices.size(); ++i) SetIndex(i, indices[i]);
}

// Gives up only the mesh's own reference; a caller still holding the buffer from GetVertexBuffer
// keeps it alive.
D3DXMesh::~D3DXMesh() { m_vertices->Release(); }

// The count is kept in a local because m_refs no longer exists after the delete.
ULONG D3DXMesh::Release() {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

// Indices are copied out of the byte array rather than read through a cast pointer, and 16-bit
// ones are widened.
uint32_t D3DXMesh::Index(size_t i) const {
    if (m_options & D3DXMESH_32BIT) {
        uint32_t value;
        std::memcpy(&value, &m_indices[i * 4], 4);
        return value;
    }
    uint16_t value;
    std::memcpy(&value, &m_indices[i * 2], 2);
    return value;
}

// In 16-bit form only the low half is stored; the width chosen in the constructor makes that
// enough for every index below the vertex count.
void D3DXMesh::SetIndex(size_t i, uint32_t value) {
    if (m_options & D3DXMESH_32BIT) {
        std::memcpy(&m_indices[i * 4], &value, 4);
    } else {
        const uint16_t small = static_cast<uint16_t>(value);
        std::memcpy(&m_indices[i * 2], &small, 2);
    }
}

// The added reference belongs to the caller, who must release it.
HRESULT D3DXMesh::GetVertexBuffer(IDirect3DVertexBuffer8** buffer) {
    if (!buffer) return D3DERR_INVALIDCALL;
    m_vertices->AddRef();
    *buffer = m_vertices;
    return D3D_OK;
}

HRESULT D3DXMesh::LockVertexBuffer(DWORD flags, BYTE** data) { return m_vertices->Lock(0, 0, data, flags); }

// Hands out the live bytes, not a copy, and ignores the flags. The caller has to check GetOptions
// for the index width.
HRESULT D3DXMesh::LockIndexBuffer(DWORD, BYTE** data) {
    if (!data) return D3DERR_INVALIDCALL;
    *data = m_indices.data();
    return D3D_OK;
}

HRESULT D3DXMesh::LockAttributeBuffer(DWORD, DWORD** data) {
    if (!data) return D3DERR_INVALIDCALL;
    *data = m_attributes.data();
    return D3D_OK;
}

// Call with a null table to learn the count, then again with room for that many entries; the
// incoming *count is not read as a capacity. The count is 0 before sorting.
HRESULT D3DXMesh::GetAttributeTable(D3DXATTRIBUTERANGE* table, DWORD* count) {
    if (!count) return D3DERR_INVALIDCALL;
    *count = static_cast<DWORD>(m_table.size());
    if (table) std::copy(m_table.begin(), m_table.end(), table);
    return D3D_OK;
}

// Only a plain attribute sort without any output arrays is supported; any other request is refused
// before the mesh is touched. The input adjacency is ignored.
HRESULT D3DXMesh::OptimizeInplace(DWORD flags, const DWORD*, DWORD* adjacencyOut, DWORD* faceRemap,
                                  ID3DXBuffer** vertexRemap) {
    if (flags != D3DXMESHOPT_ATTRSORT || adjacencyOut || faceRemap || vertexRemap) return D3DERR_INVALIDCALL;
    const size_t faces = m_attributes.size();
    std::vector<size_t> order(faces);
    std::iota(order.begin(), order.end(), 0);
    // Stable, so faces of one subset keep their relative order: attributes {1,0,1} give the order
    // {1,0,2}.
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return m_attributes[a] < m_attributes[b]; });
    // Faces are rewritten in place below, so the old contents must be read from copies.
    const std::vector<uint8_t> oldIndices = m_indices;
    const std::vector<DWORD> oldAttributes = m_attributes;
    const size_t indexBytes = (m_options & D3DXMESH_32BIT) ? 4 : 2;
    for (size_t face = 0; face < faces; ++face) {
        std::memcpy(&m_indices[face * 3 * indexBytes], &oldIndices[order[face] * 3 * indexBytes],
                    3 * indexBytes);
        m_attributes[face] = oldAttributes[order[face]];
    }
    m_table.clear();
    // A new range opens wherever the attribute changes: {0,1,1} gives one face from 0 and two
    // faces from 1.
    for (size_t face = 0; face < faces; ++face) {
        if (m_table.empty() || m_table.back().AttribId != m_attributes[face])
            m_table.push_back(D3DXATTRIBUTERANGE{m_attributes[face], static_cast<DWORD>(face), 0, 0, 0});
        D3DXATTRIBUTERANGE& range = m_table.back();
        ++range.FaceCount;
    }
    for (D3DXATTRIBUTERANGE& range : m_table) {
        // Finds the span of vertices a range touches, gaps included: indices 4, 9 and 6 give start
        // 4 and count 6. Each range has at least one face, so low is always replaced.
        uint32_t low = 0xffffffffu, high = 0;
        for (size_t i = range.FaceStart * 3; i < (range.FaceStart + range.FaceCount) * 3; ++i) {
            low = std::min(low, Index(i));
            high = std::max(high, Index(i));
        }
        range.VertexStart = low;
        range.VertexCount = high - low + 1;
    }
    return D3D_OK;
}

HRESULT D3DXMesh::DrawSubset(DWORD attribId) {
    if (!m_device) return D3DERR_INVALIDCALL;
    const size_t indexBytes = (m_options & D3DXMESH_32BIT) ? 4 : 2;
    if (!m_table.empty()) {
        for (const D3DXATTRIBUTERANGE& range : m_table)
            if (range.AttribId == attribId)
                return Draw(&m_indices[range.FaceStart * 3 * indexBytes], range.FaceCount, range.VertexStart,
                            range.VertexCount);
        // An attribute no face has is not an error; nothing is drawn.
        return D3D_OK;
    }
    // Not sorted yet: gather the subset's faces.
    m_scratch.clear();
    for (size_t face = 0; face < m_attributes.size(); ++face) {
        if (m_attributes[face] != attribId) continue;
        const uint8_t* first = &m_indices[face * 3 * indexBytes];
        m_scratch.insert(m_scratch.end(), first, first + 3 * indexBytes);
    }
    // No span is worked out for the gathered faces, so the whole vertex array is declared.
    return Draw(m_scratch.data(), static_cast<DWORD>(m_scratch.size() / (3 * indexBytes)), 0, m_vertexCount);
}

// Only the vertices from firstVertex on that the faces use are passed.
HRESULT D3DXMesh::Draw(const void* indices, DWORD faceCount, DWORD firstVertex, DWORD vertexCount) {
    // Leaves before any device state changes, and before the possibly null pointer of an empty
    // scratch array is used.
    if (faceCount == 0) return D3D_OK;
    const HRESULT result = m_device->SetVertexShader(m_fvf);
    if (FAILED(result)) return result;
    const D3DFORMAT format = (m_options & D3DXMESH_32BIT) ? D3DFMT_INDEX32 : D3DFMT_INDEX16;
    // Indices stay relative to the start of the vertex data, so that start is passed even when
    // firstVertex is above 0.
    return m_device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, firstVertex, vertexCount, faceCount, indices,
                                            format, m_vertices->Data(), m_stride);
}
