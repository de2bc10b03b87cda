#include "d3d/BoundBuffers.h"

#include <cstdint>

namespace {

// Every vertex and index buffer is one of ours.
template <typename Ours, typename Interface>
bool Take(Ours*& slot, Interface* buffer, const Direct3DDevice8* device) {
    Ours* ours = static_cast<Ours*>(buffer);
    if (ours && ours->Buffer().Device() != device) return false;
    if (ours) ours->AddRef();
    if (slot) slot->Release();
    slot = ours;
    return true;
}

}  // namespace

HRESULT BoundBuffers::SetStream(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride,
                                const Direct3DDevice8* device) {
    if (stream != 0 || !Take(m_vertices, buffer, device)) return D3DERR_INVALIDCALL;
    m_stride = stride;
    return D3D_OK;
}

HRESULT BoundBuffers::SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertex,
                                 const Direct3DDevice8* device) {
    if (!Take(m_indices, buffer, device)) return D3DERR_INVALIDCALL;
    m_baseVertex = baseVertex;
    return D3D_OK;
}

void BoundBuffers::Clear() {
    SetStream(0, nullptr, 0, nullptr);
    SetIndices(nullptr, 0, nullptr);
}

HRESULT BoundBuffers::CheckDraw(UINT minIndex, UINT numVertices, UINT startIndex, UINT indexCount) const {
    if (!m_vertices || !m_indices) return D3DERR_INVALIDCALL;
    const uint64_t vertexEnd = (uint64_t{m_baseVertex} + minIndex + numVertices) * m_stride;
    const uint64_t indexEnd = (uint64_t{startIndex} + indexCount) * m_indices->IndexSize();
    const bool inside = vertexEnd <= m_vertices->Buffer().Size() && indexEnd <= m_indices->Buffer().Size();
    return inside ? D3D_OK : D3DERR_INVALIDCALL;
}
