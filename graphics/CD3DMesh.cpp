/*
 * Gives back the Direct3D references that a mesh record holds.
 */
#include "graphics/CD3DMesh.h"

CD3DMesh::~CD3DMesh() {
    if (m_mesh) m_mesh->Release();
    for (IDirect3DTexture8* texture : m_textures)
        if (texture) texture->Release();
}
