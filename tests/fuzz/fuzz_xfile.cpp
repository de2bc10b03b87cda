// Feeds arbitrary bytes to the X-file reader and walks everything it yields:
// every data object, its data, its children, and every reference resolved.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "xfile/dxfile.h"
#include "xfile/rmxftmpl.h"

namespace {

uint32_t Touch(IDirectXFileData* data) {
    DWORD size = 0;
    void* bytes = nullptr;
    uint32_t sum = 0;
    if (SUCCEEDED(data->GetData(nullptr, &size, &bytes)))
        for (DWORD i = 0; i < size; ++i) sum += static_cast<uint8_t*>(bytes)[i];
    const GUID* type = nullptr;
    data->GetType(&type);
    DWORD length = 0;
    if (SUCCEEDED(data->GetName(nullptr, &length)) && length) {
        char name[256];
        DWORD room = sizeof(name);
        if (length <= room) data->GetName(name, &room);
    }
    return sum;
}

void Walk(IDirectXFileData* data, int depth) {
    Touch(data);
    IDirectXFileObject* child = nullptr;
    while (SUCCEEDED(data->GetNextObject(&child))) {
        IDirectXFileData* childData = nullptr;
        IDirectXFileDataReference* reference = nullptr;
        if (SUCCEEDED(child->QueryInterface(IID_IDirectXFileData, reinterpret_cast<void**>(&childData)))) {
            Walk(childData, depth + 1);
            childData->Release();
        } else if (SUCCEEDED(child->QueryInterface(IID_IDirectXFileDataReference,
                                                   reinterpret_cast<void**>(&reference)))) {
            IDirectXFileData* target = nullptr;
            if (SUCCEEDED(reference->Resolve(&target))) {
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
    file->RegisterTemplates(const_cast<char*>(D3DRM_XTEMPLATES), D3DRM_XTEMPLATE_BYTES);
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
