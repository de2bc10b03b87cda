// Feeds arbitrary bytes to the X-file reader and walks everything it yields:
// every data object, its data, its children, and every reference resolved;
// every Mesh object is also built into a mesh, sorted and measured.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "d3d/d3dx8mesh.h"
#include "xfile/dxfile.h"
#include "xfile/rmxfguid.h"
#include "xfile/rmxftmpl.h"

namespace {

// Reads each byte that GetData reports, so that a size reaching past the real data shows up under
// a memory checker. The sum gives the reads a use.
uint32_t Touch(IDirectXFileData* data) {
    DWORD size = 0;
    void* bytes = nullptr;
    uint32_t sum = 0;
    if (SUCCEEDED(data->GetData(nullptr, &size, &bytes)))
        for (DWORD i = 0; i < size; ++i) sum += static_cast<uint8_t*>(bytes)[i];
    const GUID* type = nullptr;
    data->GetType(&type);
    DWORD length = 0;
    // The first call passes no buffer and asks for the length alone; names longer than 256 bytes
    // are not fetched.
    if (SUCCEEDED(data->GetName(nullptr, &length)) && length) {
        char name[256];
        DWORD room = sizeof(name);
        if (length <= room) data->GetName(name, &room);
    }
    return sum;
}

void BuildMesh(IDirectXFileData* data) {
    ID3DXBuffer* adjacency = nullptr;
    ID3DXBuffer* materials = nullptr;
    DWORD count = 0;
    ID3DXMesh* mesh = nullptr;
    // Broken mesh data is an ordinary outcome here, so a failed load just ends the step with
    // nothing to release.
    if (FAILED(D3DXLoadMeshFromXof(data, D3DXMESH_MANAGED, nullptr, &adjacency, &materials, &count, &mesh)))
        return;
    mesh->OptimizeInplace(D3DXMESHOPT_ATTRSORT, nullptr, nullptr, nullptr, nullptr);
    BYTE* vertices = nullptr;
    if (SUCCEEDED(mesh->LockVertexBuffer(D3DLOCK_READONLY, &vertices))) {
        D3DXVECTOR3 center, low, high;
        float radius = 0.0f;
        // Both measures step through the vertices by the size that the FVF implies, so the locked
        // buffer has to hold GetNumVertices of that layout.
        D3DXComputeBoundingSphere(vertices, mesh->GetNumVertices(), mesh->GetFVF(), &center, &radius);
        D3DXComputeBoundingBox(vertices, mesh->GetNumVertices(), mesh->GetFVF(), &low, &high);
        mesh->UnlockVertexBuffer();
    }
    const D3DXMATERIAL* entries = static_cast<const D3DXMATERIAL*>(materials->GetBufferPointer());
    for (DWORD i = 0; i < count; ++i)
        if (entries[i].pTextureFilename) (void)std::strlen(entries[i].pTextureFilename);
    mesh->Release();
    materials->Release();
    adjacency->Release();
}

// Goes through an object and its children depth first. The caller keeps its reference to data and
// releases it after the call.
void Walk(IDirectXFileData* data, int depth) {
    Touch(data);
    const GUID* type = nullptr;
    if (SUCCEEDED(data->GetType(&type)) && *type == TID_D3DRMMesh) BuildMesh(data);
    IDirectXFileObject* child = nullptr;
    while (SUCCEEDED(data->GetNextObject(&child))) {
        IDirectXFileData* childData = nullptr;
        IDirectXFileDataReference* reference = nullptr;
        // QueryInterface adds a reference of its own, so childData is released here and child once
        // more at the end of the loop. A child that is neither data nor a reference is just
        // released.
        if (SUCCEEDED(child->QueryInterface(IID_IDirectXFileData, reinterpret_cast<void**>(&childData)))) {
            Walk(childData, depth + 1);
            childData->Release();
        } else if (SUCCEEDED(child->QueryInterface(IID_IDirectXFileDataReference,
                                                   reinterpret_cast<void**>(&reference)))) {
            IDirectXFileData* target = nullptr;
            if (SUCCEEDED(reference->Resolve(&target))) {
                // The target is read but not walked, so a reference that leads back to an
                // enclosing object cannot make the recursion endless.
                Touch(target);
                target->Release();
            }
            reference->Release();
        }
        child->Release();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LPDIRECTXFILE file = nullptr;
    if (FAILED(DirectXFileCreate(&file))) return 0;
    // The templates have to be known before the enumeration starts, because the reader uses them
    // to lay out the objects' data.
    file->RegisterTemplates(const_cast<char*>(D3DRM_XTEMPLATES), D3DRM_XTEMPLATE_BYTES);
    file->RegisterTemplates(const_cast<char*>(XEXTENSIONS_TEMPLATES), XEXTENSIONS_TEMPLATE_BYTES);
    // Describes the fuzzer's own bytes by pointer and size, so they must stay in place until the
    // enumeration object is released.
    DXFILELOADMEMORY memory = {const_cast<uint8_t*>(data), static_cast<DWORD>(size)};
    LPDIRECTXFILEENUMOBJECT enumObject = nullptr;
    if (SUCCEEDED(file->CreateEnumObject(&memory, DXFILELOAD_FROMMEMORY, &enumObject))) {
        IDirectXFileData* object = nullptr;
        while (SUCCEEDED(enumObject->GetNextDataObject(&object))) {
            Walk(object, 0);
            object->Release();
        }
        enumObject->Release();
    }
    file->Release();
    return 0;
}
