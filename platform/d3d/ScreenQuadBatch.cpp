#include "d3d/ScreenQuadBatch.h"

namespace {

const UINT MAX_VERTICES = 65536;

UINT VerticesOf(D3DPRIMITIVETYPE type, UINT primitiveCount) {
    return type == D3DPT_TRIANGLELIST ? primitiveCount * 3 : primitiveCount + 2;
}

}  // namespace

bool ScreenQuadBatch::Gathers(D3DPRIMITIVETYPE type, UINT vertexCount) {
    const bool triangles =
        type == D3DPT_TRIANGLELIST || type == D3DPT_TRIANGLESTRIP || type == D3DPT_TRIANGLEFAN;
    return triangles && vertexCount <= MAX_VERTICES;
}

bool ScreenQuadBatch::Fits(UINT vertexCount, UINT stride) const {
    return (Empty() || stride == m_stride) && m_vertexCount + vertexCount <= MAX_VERTICES;
}

void ScreenQuadBatch::Add(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride) {
    const UINT first = m_vertexCount;
    const UINT count = VerticesOf(type, primitiveCount);
    const uint8_t* bytes = static_cast<const uint8_t*>(vertices);
    m_vertices.insert(m_vertices.end(), bytes, bytes + static_cast<size_t>(count) * stride);
    m_vertexCount += count;
    m_stride = stride;
    for (UINT i = 0; i < primitiveCount; ++i) {
        if (type == D3DPT_TRIANGLELIST)
            AddTriangle(first + 3 * i, first + 3 * i + 1, first + 3 * i + 2);
        else if (type == D3DPT_TRIANGLEFAN)
            AddTriangle(first, first + i + 1, first + i + 2);
        else if (i % 2 == 0)
            AddTriangle(first + i, first + i + 1, first + i + 2);
        else  // every second triangle of a strip turns round to keep the winding
            AddTriangle(first + i + 1, first + i, first + i + 2);
    }
}

void ScreenQuadBatch::Clear() {
    m_vertices.clear();
    m_indices.clear();
    m_vertexCount = 0;
}

void ScreenQuadBatch::AddTriangle(UINT a, UINT b, UINT c) {
    m_indices.push_back(static_cast<uint16_t>(a));
    m_indices.push_back(static_cast<uint16_t>(b));
    m_indices.push_back(static_cast<uint16_t>(c));
}
