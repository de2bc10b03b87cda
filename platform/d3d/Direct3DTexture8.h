// A one-level A8R8G8B8 texture. On a device the texels live in the GL
// texture only: LockRect reads them back into memory, UnlockRect uploads
// them and lets the memory go. Without a device they live in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "d3d/GLApi.h"
#include "d3d/d3d8.h"

class Direct3DDevice8;

class Direct3DTexture8 : public IDirect3DTexture8 {
  public:
    // The device owns the GL name; a texture that outlives its device, or is
    // made without one, keeps only its memory.
    Direct3DTexture8(Direct3DDevice8* device, UINT width, UINT height);

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;

    GLuint Name() const { return m_name; }
    // The device is going: the texels are kept in memory from now on.
    void Orphan();

  private:
    ~Direct3DTexture8() override;
    bool OnDevice() const { return m_device != nullptr; }
    void ReadBack();

    ULONG m_refs = 1;
    Direct3DDevice8* m_device;
    UINT m_width;
    UINT m_height;
    GLuint m_name = 0;
    std::vector<uint32_t> m_texels;  // on a device, only while locked
    bool m_locked = false;
    bool m_lockedReadOnly = false;
};
