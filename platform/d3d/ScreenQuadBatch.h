// Screen-space draws (pre-transformed vertices: the quads of sprites, glyphs
// and bullets, and the strips of trails) gathered while nothing else happens
// on the device, to be drawn together as one indexed triangle list. Each
// draw's triangles keep the corners and the order GL gives them as a fan,
// strip or list, so a quad is split along the same diagonal and the batch
// covers the same pixels in the same order as the separate draws did.
#pragma once

#include <cstdint>
#include <vector>

#include "d3d/d3d8.h"

class ScreenQuadBatch {
  public:
    // Whether a draw of this type and size can be gathered: triangles that
    // fit the 16-bit indices of a batch.
    static bool Gathers(D3DPRIMITIVETYPE type, UINT vertexCount);

    // Whether the draw fits in with the batch: vertices of the same size and
    // room left for them.
    bool Fits(UINT vertexCount, UINT stride) const;
    // Copies the draw's vertices in, after those already gathered.
    void Add(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride);
    void Clear();

    bool Empty() const { return m_indices.empty(); }
    const uint8_t* Vertices() const { return m_vertices.data(); }
    UINT VertexCount() const { return m_vertexCount; }
    UINT Stride() const { return m_stride; }
    const std::vector<uint16_t>& Indices() const { return m_indices; }

  private:
    void AddTriangle(UINT a, UINT b, UINT c);

    std::vector<uint8_t> m_vertices;
    std::vector<uint16_t> m_indices;
    UINT m_vertexCount = 0;
    UINT m_stride = 0;
};
