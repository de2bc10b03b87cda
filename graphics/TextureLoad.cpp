#include "graphics/TextureLoad.h"

#include <new>

#include "d3d/d3dx8.h"
#include "framework/MessageText.h"
#include "graphics/CDirectX8.h"

namespace {

// Transparent black: nothing shows through any blend the game draws with.
IDirect3DTexture8* CreateClearTexture() {
    IDirect3DTexture8* texture = nullptr;
    // Managed textures survive a device reset, so this one needs no rebuilding after it.
    if (FAILED(CDirectX8::s_device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture)))
        return nullptr;
    D3DLOCKED_RECT locked;
    if (SUCCEEDED(texture->LockRect(0, &locked, nullptr, 0))) {
        *static_cast<DWORD*>(locked.pBits) = 0;
        texture->UnlockRect(0);
    }
    return texture;
}

}  // namespace

int LoadTextureOrReport(const char* path, IDirect3DTexture8** texture, const char* failureFormat) {
    try {
        if (SUCCEEDED(D3DXCreateTextureFromFileA(CDirectX8::s_device, path, texture))) return 1;
        ShowMessageTextOnce(path, MessageText(failureFormat, path));
    } catch (const std::bad_alloc&) {
        ShowMessageTextOnce(path, MessageText("Failed D3DXCreateTextureFromFile out of memory[%s]", path));
    }
    *texture = CreateClearTexture();
    return 0;
}

bool IsOpaqueTexture(IDirect3DTexture8* texture) {
    D3DSURFACE_DESC desc;
    D3DLOCKED_RECT locked;
    if (!texture || FAILED(texture->GetLevelDesc(0, &desc)) ||
        FAILED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)))
        return false;
    bool opaque = true;
    for (UINT y = 0; y < desc.Height && opaque; ++y) {
        const DWORD* row =
            reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch);
        for (UINT x = 0; x < desc.Width && opaque; ++x) opaque = (row[x] >> 24) == 0xFF;
    }
    texture->UnlockRect(0);
    return opaque;
}
