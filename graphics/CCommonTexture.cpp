#include "graphics/CCommonTexture.h"

#include "graphics/TextureLoad.h"

IDirect3DTexture8* CCommonTexture::s_commonTexture = nullptr;

// Without the atlas the stage still plays; nothing shows where its pictures would be drawn.
int CCommonTexture::SetCommonTexture(const char* path) {
    return LoadTextureOrReport(path, &s_commonTexture,
                               "FAILED CGame::SetCommonTexture D3DXCreateTextureFromFile[%s]");
}

IDirect3DTexture8* CCommonTexture::GetCommonTexture() { return s_commonTexture; }

int CCommonTexture::ReleaseCommonTexture() {
    if (s_commonTexture) {
        s_commonTexture->Release();
        s_commonTexture = nullptr;
    }
    return 1;
}
