// Our own D3DX-style mesh: built from an X-file Mesh data object, one subset
// per material, vertices in our own memory, drawn through the device.
#pragma once

#include "d3dx8.h"
#include "xfile/dxfile.h"

#define D3DXMESH_32BIT 0x001u
#define D3DXMESH_MANAGED 0x220u
#define D3DXMESHOPT_ATTRSORT 0x02000000u

// One material of a loaded mesh; the name points into the materials buffer
// (null for an untextured material).
struct D3DXMATERIAL {
    D3DMATERIAL8 MatD3D;
    LPSTR pTextureFilename;
};

// Faces FaceStart .. FaceStart + FaceCount - 1 belong to subset AttribId.
struct D3DXATTRIBUTERANGE {
    DWORD AttribId;
    DWORD FaceStart;
    DWORD FaceCount;
    DWORD VertexStart;
    DWORD VertexCount;
};

class ID3DXBuffer {
  public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual LPVOID GetBufferPointer() = 0;
    virtual DWORD GetBufferSize() = 0;

  protected:
    virtual ~ID3DXBuffer() = default;
};

// Triangles with an attribute (subset) id each. Vertices are packed in the
// mesh's vertex format: D3DFVF_XYZ | D3DFVF_NORMAL (24 bytes), with
// D3DFVF_TEX1 (32 bytes) when the file gives texture coordinates.
class ID3DXMesh {
  public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // Draws the faces of subset attribId with the device's current states.
    virtual HRESULT DrawSubset(DWORD attribId) = 0;
    virtual DWORD GetNumFaces() = 0;
    virtual DWORD GetNumVertices() = 0;
    virtual DWORD GetFVF() = 0;
    virtual DWORD GetOptions() = 0;
    virtual HRESULT GetVertexBuffer(IDirect3DVertexBuffer8** buffer) = 0;
    virtual HRESULT LockVertexBuffer(DWORD flags, BYTE** data) = 0;
    virtual HRESULT UnlockVertexBuffer() = 0;
    // The index data (16-bit indices, or 32-bit with D3DXMESH_32BIT), three per face.
    virtual HRESULT LockIndexBuffer(DWORD flags, BYTE** data) = 0;
    virtual HRESULT UnlockIndexBuffer() = 0;
    // Per face, its attribute id.
    virtual HRESULT LockAttributeBuffer(DWORD flags, DWORD** data) = 0;
    virtual HRESULT UnlockAttributeBuffer() = 0;
    // Ranges exist once the faces are sorted by OptimizeInplace; *count gets
    // their number, and table (when given) the ranges.
    virtual HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* table, DWORD* count) = 0;
    // Only D3DXMESHOPT_ATTRSORT, with no adjacency and no remap outputs:
    // faces are sorted by subset, keeping their order within each subset.
    virtual HRESULT OptimizeInplace(DWORD flags, const DWORD* adjacencyIn, DWORD* adjacencyOut,
                                    DWORD* faceRemap, ID3DXBuffer** vertexRemap) = 0;

  protected:
    virtual ~ID3DXMesh() = default;
};

// Builds a mesh from a Mesh data object: polygons split into triangle fans,
// MeshNormals (with their own face indices), MeshTextureCoords and
// MeshMaterialList with its Materials and TextureFilenames (embedded or
// referenced). Corners whose normals differ get vertices of their own. A
// mesh without normals gets smooth ones; without materials, one white
// material. Outputs: adjacency (three DWORDs per face: the neighbour across
// each edge or 0xFFFFFFFF), materials (D3DXMATERIAL array), their count and
// the mesh; adjacency and materials may be null. The device draws the mesh
// (it may be null for a mesh that is never drawn). D3DXERR_INVALIDDATA for
// data that does not describe a mesh.
// The most vertices and triangles one mesh of ours is built with: far beyond
// any model drawn, far below what a small compressed file can claim.
const size_t D3DX_MAX_MESH_VERTICES = 1u << 18;
const size_t D3DX_MAX_MESH_FACES = 1u << 18;
// E_OUTOFMEMORY for a mesh that would be built larger.
HRESULT D3DXLoadMeshFromXof(IDirectXFileData* data, DWORD options, IDirect3DDevice8* device,
                            ID3DXBuffer** adjacency, ID3DXBuffer** materials, DWORD* materialCount,
                            ID3DXMesh** mesh);

// Bytes per vertex of a vertex format.
UINT D3DXGetFVFVertexSize(DWORD fvf);

// Over numVertices vertices of the format fvf starting at positions: the
// centre is the mean position, the radius the largest distance from it.
HRESULT D3DXComputeBoundingSphere(const void* positions, DWORD numVertices, DWORD fvf, D3DXVECTOR3* center,
                                  float* radius);
HRESULT D3DXComputeBoundingBox(const void* positions, DWORD numVertices, DWORD fvf, D3DXVECTOR3* min,
                               D3DXVECTOR3* max);

// A buffer of size bytes, zero-filled.
HRESULT D3DXCreateBuffer(DWORD size, ID3DXBuffer** buffer);
