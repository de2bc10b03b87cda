#include "D3DXMesh.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "d3d/Direct3DIndexBuffer8.h"
#include "d3d/Direct3DVertexBuffer8.h"

HRESULT D3DXMesh::Create(IDirect3DDevice8* device, DWORD fvf, const std::vector<uint8_t>& vertices,
                         const std::vector<uint32_t>& indices, std::vector<DWORD> attributes,
                         ID3DXMesh** mesh) {
    const DWORD vertexCount = static_cast<DWORD>(vertices.size() / D3DXGetFVFVertexSize(fvf));
    D3DXMesh* made = new D3DXMesh(device, fvf, vertexCount, std::move(attributes));
    const HRESULT result = made->Fill(vertices, indices);
    if (FAILED(result)) {
        made->Release();
        return result;
    }
    *mesh = made;
    return D3D_OK;
}

D3DXMesh::D3DXMesh(IDirect3DDevice8* device, DWORD fvf, DWORD vertexCount, std::vector<DWORD> attributes)
    : m_device(device),
      m_fvf(fvf),
      m_stride(D3DXGetFVFVertexSize(fvf)),
      m_vertexCount(vertexCount),
      m_options(D3DXMESH_MANAGED | (vertexCount > 0xffff ? D3DXMESH_32BIT : 0)),
      m_attributes(std::move(attributes)) {}

D3DXMesh::~D3DXMesh() {
    if (m_vertices) m_vertices->Release();
    if (m_indices) m_indices->Release();
}

// The count is kept in a local because m_refs no longer exists after the delete.
ULONG D3DXMesh::Release() {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

// Makes the buffers and copies the vertices and indices in.
HRESULT D3DXMesh::Fill(const std::vector<uint8_t>& vertices, const std::vector<uint32_t>& indices) {
    const UINT vertexBytes = static_cast<UINT>(vertices.size());
    const UINT indexBytes = static_cast<UINT>(indices.size() * IndexSize());
    const D3DFORMAT format = IndexSize() == 4 ? D3DFMT_INDEX32 : D3DFMT_INDEX16;
    if (m_device) {
        HRESULT result = m_device->CreateVertexBuffer(vertexBytes, 0, m_fvf, D3DPOOL_MANAGED, &m_vertices);
        if (SUCCEEDED(result))
            result = m_device->CreateIndexBuffer(indexBytes, 0, format, D3DPOOL_MANAGED, &m_indices);
        if (FAILED(result)) return result;
    } else {
        m_vertices = new Direct3DVertexBuffer8(nullptr, vertexBytes, m_fvf);
        m_indices = new Direct3DIndexBuffer8(nullptr, indexBytes, format);
    }
    BYTE* bytes = nullptr;
    m_vertices->Lock(0, 0, &bytes, 0);
    if (!vertices.empty()) std::memcpy(bytes, vertices.data(), vertices.size());
    m_vertices->Unlock();
    m_indices->Lock(0, 0, &bytes, 0);
    for (size_t i = 0; i < indices.size(); ++i) {
        const uint16_t small = static_cast<uint16_t>(indices[i]);
        std::memcpy(bytes + i * IndexSize(),
                    IndexSize() == 4 ? static_cast<const void*>(&indices[i]) : &small, IndexSize());
    }
    return m_indices->Unlock();
}

uint32_t D3DXMesh::Index(const BYTE* indices, size_t i) const {
    if (IndexSize() == 4) {
        uint32_t value;
        std::memcpy(&value, indices + i * 4, 4);
        return value;
    }
    uint16_t value;
    std::memcpy(&value, indices + i * 2, 2);
    return value;
}

// The added reference belongs to the caller, who must release it.
HRESULT D3DXMesh::GetVertexBuffer(IDirect3DVertexBuffer8** buffer) {
    if (!buffer) return D3DERR_INVALIDCALL;
    m_vertices->AddRef();
    *buffer = m_vertices;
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

HRESULT D3DXMesh::OptimizeInplace(DWORD flags, const DWORD*, DWORD* adjacencyOut, DWORD* faceRemap,
                                  ID3DXBuffer** vertexRemap) {
    if (flags != D3DXMESHOPT_ATTRSORT || adjacencyOut || faceRemap || vertexRemap) return D3DERR_INVALIDCALL;
    BYTE* indices = nullptr;
    const HRESULT locked = m_indices->Lock(0, 0, &indices, 0);
    if (FAILED(locked)) return locked;
    SortFaces(indices);
    BuildTable(indices);
    return m_indices->Unlock();
}

// Faces in order of their attribute, keeping their order within each.
void D3DXMesh::SortFaces(BYTE* indices) {
    const size_t faces = m_attributes.size();
    std::vector<size_t> order(faces);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return m_attributes[a] < m_attributes[b]; });
    const size_t faceBytes = 3 * IndexSize();
    const std::vector<BYTE> oldIndices(indices, indices + faces * faceBytes);
    const std::vector<DWORD> oldAttributes = m_attributes;
    for (size_t face = 0; face < faces; ++face) {
        std::memcpy(indices + face * faceBytes, &oldIndices[order[face] * faceBytes], faceBytes);
        m_attributes[face] = oldAttributes[order[face]];
    }
}

// One range per run of sorted faces, with the vertices its indices span.
void D3DXMesh::BuildTable(const BYTE* indices) {
    m_table.clear();
    for (size_t face = 0; face < m_attributes.size(); ++face) {
        if (m_table.empty() || m_table.back().AttribId != m_attributes[face])
            m_table.push_back(D3DXATTRIBUTERANGE{m_attributes[face], static_cast<DWORD>(face), 0, 0, 0});
        ++m_table.back().FaceCount;
    }
    for (D3DXATTRIBUTERANGE& range : m_table) {
        uint32_t low = 0xffffffffu, high = 0;
        for (size_t i = range.FaceStart * 3; i < (range.FaceStart + range.FaceCount) * 3; ++i) {
            low = std::min(low, Index(indices, i));
            high = std::max(high, Index(indices, i));
        }
        range.VertexStart = low;
        range.VertexCount = high - low + 1;
    }
}

HRESULT D3DXMesh::DrawSubset(DWORD attribId) {
    if (!m_device) return D3DERR_INVALIDCALL;
    if (!m_table.empty()) {
        for (const D3DXATTRIBUTERANGE& range : m_table)
            if (range.AttribId == attribId)
                return Draw(range.FaceStart, range.FaceCount, range.VertexStart, range.VertexCount);
        return D3D_OK;
    }
    // Not sorted yet: each run of the subset's faces is drawn on its own.
    const size_t faces = m_attributes.size();
    for (size_t face = 0; face < faces; ++face) {
        if (m_attributes[face] != attribId) continue;
        size_t end = face + 1;
        while (end < faces && m_attributes[end] == attribId) ++end;
        const HRESULT result =
            Draw(static_cast<DWORD>(face), static_cast<DWORD>(end - face), 0, m_vertexCount);
        if (FAILED(result)) return result;
        face = end;  // face end is another subset's
    }
    return D3D_OK;
}

// Only the vertices from firstVertex on that the faces use are drawn.
HRESULT D3DXMesh::Draw(DWORD firstFace, DWORD faceCount, DWORD firstVertex, DWORD vertexCount) {
    if (faceCount == 0) return D3D_OK;
    HRESULT result = m_device->SetVertexShader(m_fvf);
    if (SUCCEEDED(result)) result = m_device->SetStreamSource(0, m_vertices, m_stride);
    if (SUCCEEDED(result)) result = m_device->SetIndices(m_indices, 0);
    if (FAILED(result)) return result;
    return m_device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, firstVertex, vertexCount, firstFace * 3,
                                          faceCount);
}
