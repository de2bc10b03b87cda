// The bytes of a vertex or index buffer: kept in memory, where Lock gives
// them, and copied by Unlock into a static GL buffer of the drawing device,
// which draws from there.
#pragma once

#include <vector>

#include "d3d/GLApi.h"
#include "d3d/d3d8.h"

class Direct3DDevice8;

class DeviceBuffer {
  public:
    // The device owns the GL name; a buffer that outlives its device, or is
    // made without one, keeps only its memory. `target` is what it is drawn
    // from: GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER.
    DeviceBuffer(Direct3DDevice8* device, GLenum target, UINT size);
    ~DeviceBuffer();
    DeviceBuffer(const DeviceBuffer&) = delete;
    DeviceBuffer& operator=(const DeviceBuffer&) = delete;

    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
    HRESULT Unlock();

    UINT Size() const { return static_cast<UINT>(m_bytes.size()); }
    Direct3DDevice8* Device() const { return m_device; }
    GLuint Name() const { return m_name; }
    void Orphan();

  private:
    Direct3DDevice8* m_device;
    GLenum m_target;
    GLuint m_name = 0;
    std::vector<BYTE> m_bytes;
    bool m_locked = false;
    bool m_lockedReadOnly = false;
    UINT m_lockOffset = 0;
    UINT m_lockSize = 0;
};
