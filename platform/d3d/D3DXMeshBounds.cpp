// Bounding volumes over the positions of packed vertices, and the size of a packed vertex.
#include <cmath>
#include <cstring>

#include "d3d/d3dx8mesh.h"

namespace {

// Relies on the position coming first in the vertex. The bytes are copied, so the data needs no
// float alignment, and the offset is computed as size_t before the multiplication.
D3DXVECTOR3 PositionAt(const void* vertices, DWORD i, DWORD stride) {
    float p[3];
    std::memcpy(p, static_cast<const uint8_t*>(vertices) + static_cast<size_t>(i) * stride, sizeof(p));
    return D3DXVECTOR3(p[0], p[1], p[2]);
}

}  // namespace

UINT D3DXGetFVFVertexSize(DWORD fvf) {
    UINT size = (fvf & D3DFVF_XYZRHW) ? 16 : 12;
    if (fvf & D3DFVF_NORMAL) size += 12;
    if (fvf & D3DFVF_DIFFUSE) size += 4;
    if (fvf & D3DFVF_SPECULAR) size += 4;
    if (fvf & D3DFVF_TEX1) size += 8;
    return size;
}

HRESULT D3DXComputeBoundingSphere(const void* positions, DWORD numVertices, DWORD fvf, D3DXVECTOR3* center,
                                  float* radius) {
    if (!positions || !center || !radius || numVertices == 0) return D3DERR_INVALIDCALL;
    const DWORD stride = D3DXGetFVFVertexSize(fvf);
    double sum[3] = {0.0, 0.0, 0.0};
    for (DWORD i = 0; i < numVertices; ++i) {
        const D3DXVECTOR3 p = PositionAt(positions, i, stride);
        sum[0] += p.x;
        sum[1] += p.y;
        sum[2] += p.z;
    }
    const D3DXVECTOR3 c(static_cast<float>(sum[0] / numVertices), static_cast<float>(sum[1] / numVertices),
                        static_cast<float>(sum[2] / numVertices));
    float largest = 0.0f;
    for (DWORD i = 0; i < numVertices; ++i) {
        const D3DXVECTOR3 p = PositionAt(positions, i, stride);
        const float dx = p.x - c.x, dy = p.y - c.y, dz = p.z - c.z;
        largest = std::fmax(largest, dx * dx + dy * dy + dz * dz);
    }
    *center = c;
    *radius = std::sqrt(largest);
    return D3D_OK;
}

HRESULT D3DXComputeBoundingBox(const void* positions, DWORD numVertices, DWORD fvf, D3DXVECTOR3* min,
                               D3DXVECTOR3* max) {
    if (!positions || !min || !max || numVertices == 0) return D3DERR_INVALIDCALL;
    const DWORD stride = D3DXGetFVFVertexSize(fvf);
    D3DXVECTOR3 low = PositionAt(positions, 0, stride), high = low;
    for (DWORD i = 1; i < numVertices; ++i) {
        const D3DXVECTOR3 p = PositionAt(positions, i, stride);
        low = D3DXVECTOR3(std::fmin(low.x, p.x), std::fmin(low.y, p.y), std::fmin(low.z, p.z));
        high = D3DXVECTOR3(std::fmax(high.x, p.x), std::fmax(high.y, p.y), std::fmax(high.z, p.z));
    }
    *min = low;
    *max = high;
    return D3D_OK;
}
