// One mesh of a model frame: the Direct3D mesh, its materials (as loaded and
// as currently blended), textures, blend factors and bounding volumes.
#pragma once

#include <string>
#include <vector>

#include "d3d/d3dx8mesh.h"

struct CD3DMesh {
    CD3DMesh() = default;
    CD3DMesh(const CD3DMesh&) = delete;
    CD3DMesh& operator=(const CD3DMesh&) = delete;
    // Releases the Direct3D mesh and every texture.
    ~CD3DMesh();

    ID3DXMesh* m_mesh = nullptr;
    std::vector<D3DMATERIAL8> m_materials;        // used for drawing, one per subset
    std::vector<D3DMATERIAL8> m_loadedMaterials;  // as loaded, to blend from
    std::vector<IDirect3DTexture8*> m_textures;   // per subset, null when untextured
    std::vector<bool> m_opaqueTextures;           // per subset: no texture, or one of opaque texels
    std::string m_name;
    DWORD m_materialCount = 0;
    DWORD m_srcBlend = D3DBLEND_SRCALPHA;
    DWORD m_destBlend = D3DBLEND_INVSRCALPHA;
    D3DXVECTOR3 m_center{0.0f, 0.0f, 0.0f};       // bounding sphere centre, model-local
    D3DXVECTOR3 m_worldCenter{0.0f, 0.0f, 0.0f};  // where the last draw put it
    float m_radius = 0.0f;                        // 0.6 x the bounding sphere's radius
    D3DXVECTOR3 m_boxMin{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 m_boxMax{0.0f, 0.0f, 0.0f};
};
