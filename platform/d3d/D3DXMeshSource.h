// A Mesh data object as read from an X file, before it becomes a mesh.
#pragma once

#include <string>
#include <vector>

#include "d3d/d3dx8.h"

struct D3DXMeshSourceMaterial {
    D3DMATERIAL8 material{};
    std::string texture;  // empty: untextured
};

struct D3DXMeshSource {
    std::vector<D3DXVECTOR3> positions;
    // Polygons: corner position indices, corners[faceStarts[f]] onwards,
    // faceSizes[f] of them.
    std::vector<DWORD> corners;
    std::vector<DWORD> faceStarts;
    std::vector<DWORD> faceSizes;
    // MeshNormals: per corner (same layout as corners), an index into normals.
    std::vector<D3DXVECTOR3> normals;
    std::vector<DWORD> normalCorners;
    // MeshTextureCoords: per position.
    std::vector<D3DXVECTOR2> texCoords;
    bool hasTexCoords = false;
    // MeshVertexColors: per position, the diffuse colour (opaque white where
    // the file gives none).
    std::vector<D3DCOLOR> colors;
    // MeshMaterialList: per polygon, a material index.
    std::vector<DWORD> faceMaterials;
    std::vector<D3DXMeshSourceMaterial> materials;
};
