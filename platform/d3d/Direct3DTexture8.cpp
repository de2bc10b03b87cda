#include "d3d/Direct3DTexture8.h"

#include "d3d/Direct3DDevice8.h"

Direct3DTexture8::Direct3DTexture8(Direct3DDevice8* device, UINT width, UINT height)
    : m_device(device), m_width(width), m_height(height), m_texels(static_cast<size_t>(width) * height, 0) {
    if (!OnDevice()) return;
    m_name = m_device->CreateGLTexture(this, m_width, m_height, m_texels.data());
    std::vector<uint32_t>().swap(m_texels);
}

Direct3DTexture8::~Direct3DTexture8() {
    if (m_device) m_device->DestroyGLTexture(this, m_name);
}

void Direct3DTexture8::Orphan() {
    if (!m_locked) ReadBack();
    m_device = nullptr;
    m_name = 0;
}

ULONG Direct3DTexture8::AddRef() { return ++m_refs; }

ULONG Direct3DTexture8::Release() {
    ULONG refs = --m_refs;
    if (refs == 0) delete this;
    return refs;
}

HRESULT Direct3DTexture8::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
    if (level != 0 || !desc) return D3DERR_INVALIDCALL;
    *desc = D3DSURFACE_DESC{};
    desc->Format = D3DFMT_A8R8G8B8;
    desc->Type = D3DRTYPE_TEXTURE;
    desc->Pool = D3DPOOL_MANAGED;
    desc->Size = m_width * m_height * 4;
    desc->MultiSampleType = D3DMULTISAMPLE_NONE;
    desc->Width = m_width;
    desc->Height = m_height;
    return D3D_OK;
}

HRESULT Direct3DTexture8::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    if (level != 0 || !locked || m_locked) return D3DERR_INVALIDCALL;
    LONG left = 0, top = 0;
    if (rect) {
        bool inside = rect->left >= 0 && rect->top >= 0 && rect->left < rect->right &&
                      rect->top < rect->bottom && static_cast<UINT>(rect->right) <= m_width &&
                      static_cast<UINT>(rect->bottom) <= m_height;
        if (!inside) return D3DERR_INVALIDCALL;
        left = rect->left;
        top = rect->top;
    }
    if (OnDevice()) ReadBack();
    m_locked = true;
    m_lockedReadOnly = (flags & D3DLOCK_READONLY) != 0;
    locked->Pitch = static_cast<INT>(m_width * 4);
    locked->pBits = m_texels.data() + static_cast<size_t>(top) * m_width + left;
    return D3D_OK;
}

HRESULT Direct3DTexture8::UnlockRect(UINT level) {
    if (level != 0 || !m_locked) return D3DERR_INVALIDCALL;
    m_locked = false;
    if (!OnDevice()) return D3D_OK;
    if (!m_lockedReadOnly) m_device->UploadGLTexture(m_name, m_width, m_height, m_texels.data());
    std::vector<uint32_t>().swap(m_texels);
    return D3D_OK;
}

void Direct3DTexture8::ReadBack() {
    m_texels.resize(static_cast<size_t>(m_width) * m_height);
    m_device->ReadGLTexture(m_name, m_width, m_height, m_texels.data());
}
