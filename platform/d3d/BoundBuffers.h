// The vertex and index buffers a device's DrawIndexedPrimitive draws from.
// As in Direct3D, a reference to each buffer set is held until another one
// is set or the binding is cleared.
#pragma once

#include "d3d/Direct3DIndexBuffer8.h"
#include "d3d/Direct3DVertexBuffer8.h"

class BoundBuffers {
  public:
    BoundBuffers() = default;
    ~BoundBuffers() { Clear(); }
    BoundBuffers(const BoundBuffers&) = delete;
    BoundBuffers& operator=(const BoundBuffers&) = delete;

    // Stream 0 only. device is the drawing device doing the binding (null
    // for one that does not draw): a buffer whose GL storage belongs to
    // another device is refused.
    HRESULT SetStream(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride,
                      const Direct3DDevice8* device);
    HRESULT SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertex, const Direct3DDevice8* device);
    void Clear();

    // D3D_OK when both buffers are set and a draw of indexCount indices from
    // startIndex, over numVertices vertices from minIndex, stays inside them.
    HRESULT CheckDraw(UINT minIndex, UINT numVertices, UINT startIndex, UINT indexCount) const;

    Direct3DVertexBuffer8* Vertices() const { return m_vertices; }
    UINT Stride() const { return m_stride; }
    Direct3DIndexBuffer8* Indices() const { return m_indices; }
    UINT BaseVertex() const { return m_baseVertex; }

  private:
    Direct3DVertexBuffer8* m_vertices = nullptr;
    UINT m_stride = 0;
    Direct3DIndexBuffer8* m_indices = nullptr;
    UINT m_baseVertex = 0;
};
