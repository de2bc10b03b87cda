// Texture loading: a game path to a texture on the device.
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "PlatformPath.h"
#include "d3d/D3DXImage.h"
#include "d3d/Direct3DDevice8.h"
#include "d3d/d3dx8.h"

namespace {

// False when the file cannot be opened or the stream goes bad; an empty file succeeds with no
// bytes.
bool ReadFile(const std::string& path, std::vector<unsigned char>* bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

HRESULT FillTexture(IDirect3DTexture8* texture, const D3DXImage& image) {
    D3DLOCKED_RECT locked;
    HRESULT result = texture->LockRect(0, &locked, nullptr, 0);
    if (FAILED(result)) return result;
    for (UINT y = 0; y < image.height; ++y) {
        // Pitch counts bytes and may exceed the width of a row, so rows are copied one by one. At
        // width 3 and pitch 16, row 2 starts at byte 32 but at texel 6 of the image.
        DWORD* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(locked.pBits) +
                                              static_cast<size_t>(y) * locked.Pitch);
        std::copy_n(image.texels.data() + static_cast<size_t>(y) * image.width, image.width, row);
    }
    return texture->UnlockRect(0);
}

// The file's size and modification time, or empty when it cannot be read.
std::string FileStamp(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return std::string();
    // A file of 1024 bytes changed at second 1700, nanosecond 5 gives "1024:1700.5".
    return std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec);
}

}  // namespace

HRESULT D3DXCreateTextureFromFileA(IDirect3DDevice8* device, const char* path, IDirect3DTexture8** texture) {
    if (!device || !path || !texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    const std::string hostPath = PlatformResolvePath(path);
    // Our device shares one texture among every load of the same file.
    Direct3DDevice8* ours = dynamic_cast<Direct3DDevice8*>(device);
    // The stamp is taken before the file is read. If the file changes in between, the texture is
    // kept under the old stamp and the next load, seeing a new one, does not match it.
    const std::string stamp = ours ? FileStamp(hostPath) : std::string();
    if (IDirect3DTexture8* shared =
            ours && !stamp.empty() ? ours->FindFileTexture(hostPath, stamp) : nullptr) {
        // The caller gets a reference of its own and releases a shared texture like a new one.
        shared->AddRef();
        *texture = shared;
        return D3D_OK;
    }
    std::vector<unsigned char> bytes;
    D3DXImage image;
    if (!ReadFile(hostPath, &bytes) || !D3DXDecodeImage(bytes, &image)) return D3DXERR_INVALIDDATA;

    IDirect3DTexture8* created = nullptr;
    HRESULT result =
        device->CreateTexture(image.width, image.height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &created);
    if (FAILED(result)) return result;
    result = FillTexture(created, image);
    if (FAILED(result)) {
        // Nobody else holds the texture yet, so it is released here.
        created->Release();
        return result;
    }
    // Only a texture that was filled completely is offered for sharing.
    if (ours && !stamp.empty()) ours->KeepFileTexture(hostPath, stamp, created);
    *texture = created;
    return D3D_OK;
}
