// D3DXLoadMeshFromXof: read the Mesh object, build the mesh, hand out the
// materials (with their texture names) and the adjacency.
#include <cstring>
#include <utility>

#include "D3DXMesh.h"
#include "D3DXMeshBuilder.h"
#include "D3DXMeshReader.h"

namespace {

// D3DXMATERIAL entries followed by the texture names they point to.
ID3DXBuffer* MaterialBuffer(const std::vector<D3DXMeshSourceMaterial>& materials) {
    // The size is counted first because entries and names share one buffer. Two materials, one of
    // them with the name "a.bmp", need 2 * sizeof(D3DXMATERIAL) + 6 bytes, the sixth being the
    // terminating zero.
    size_t size = materials.size() * sizeof(D3DXMATERIAL);
    for (const D3DXMeshSourceMaterial& material : materials)
        if (!material.texture.empty()) size += material.texture.size() + 1;
    ID3DXBuffer* buffer = nullptr;
    D3DXCreateBuffer(static_cast<DWORD>(size), &buffer);
    uint8_t* bytes = static_cast<uint8_t*>(buffer->GetBufferPointer());
    // Names start right behind the last entry. The entries point into their own buffer, so a name
    // is valid only while that buffer lives.
    char* names = reinterpret_cast<char*>(bytes + materials.size() * sizeof(D3DXMATERIAL));
    for (size_t i = 0; i < materials.size(); ++i) {
        D3DXMATERIAL entry{materials[i].material, nullptr};
        if (!materials[i].texture.empty()) {
            std::memcpy(names, materials[i].texture.c_str(), materials[i].texture.size() + 1);
            entry.pTextureFilename = names;
            names += materials[i].texture.size() + 1;
        }
        // The entry is copied once its name pointer is final; an untextured material keeps a null
        // pointer.
        std::memcpy(bytes + i * sizeof(D3DXMATERIAL), &entry, sizeof(entry));
    }
    return buffer;
}

ID3DXBuffer* AdjacencyBuffer(const std::vector<DWORD>& adjacency) {
    ID3DXBuffer* buffer = nullptr;
    D3DXCreateBuffer(static_cast<DWORD>(adjacency.size() * sizeof(DWORD)), &buffer);
    if (!adjacency.empty())
        std::memcpy(buffer->GetBufferPointer(), adjacency.data(), adjacency.size() * sizeof(DWORD));
    return buffer;
}

// Whether the mesh would build more than any model needs: a small compressed
// file can claim millions of vertices, which would cost gigabytes once built.
bool BuildsTooMuch(const D3DXMeshSource& source) {
    if (source.positions.size() > D3DX_MAX_MESH_VERTICES) return true;
    size_t triangles = 0;
    for (DWORD size : source.faceSizes) triangles += size > 2 ? size - 2 : 0;
    return triangles > D3DX_MAX_MESH_FACES;
}

}  // namespace

HRESULT D3DXLoadMeshFromXof(IDirectXFileData* data, DWORD, IDirect3DDevice8* device, ID3DXBuffer** adjacency,
                            ID3DXBuffer** materials, DWORD* materialCount, ID3DXMesh** mesh) {
    if (!mesh) return D3DERR_INVALIDCALL;
    D3DXMeshSource source;
    const HRESULT result = D3DXMeshReadSource(data, source);
    if (FAILED(result)) return result;
    if (BuildsTooMuch(source)) return E_OUTOFMEMORY;
    D3DXMeshBuilder builder(source);
    const HRESULT made = D3DXMesh::Create(device, builder.Fvf(), builder.Vertices(), builder.Indices(),
                                          std::move(builder.Attributes()), mesh);
    if (FAILED(made)) return made;
    if (adjacency) *adjacency = AdjacencyBuffer(builder.Adjacency());
    if (materials) *materials = MaterialBuffer(source.materials);
    if (materialCount) *materialCount = static_cast<DWORD>(source.materials.size());
    return D3D_OK;
}
