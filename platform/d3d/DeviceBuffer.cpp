#include "d3d/DeviceBuffer.h"

#include "d3d/Direct3DDevice8.h"

DeviceBuffer::DeviceBuffer(Direct3DDevice8* device, GLenum target, UINT size)
    : m_device(device), m_target(target), m_bytes(size, 0) {
    if (m_device) m_name = m_device->CreateGLBuffer(this, m_target, m_bytes.data(), m_bytes.size());
}

DeviceBuffer::~DeviceBuffer() {
    if (m_device) m_device->DestroyGLBuffer(this, m_name);
}

void DeviceBuffer::Orphan() {
    m_device = nullptr;
    m_name = 0;
}

HRESULT DeviceBuffer::Lock(UINT offset, UINT size, BYTE** data, DWORD flags) {
    if (!data || m_locked || offset > m_bytes.size()) return D3DERR_INVALIDCALL;
    const UINT left = static_cast<UINT>(m_bytes.size()) - offset;
    if (size > left) return D3DERR_INVALIDCALL;
    m_locked = true;
    m_lockedReadOnly = (flags & D3DLOCK_READONLY) != 0;
    m_lockOffset = offset;
    m_lockSize = size == 0 ? left : size;
    *data = m_bytes.data() + offset;
    return D3D_OK;
}

HRESULT DeviceBuffer::Unlock() {
    if (!m_locked) return D3DERR_INVALIDCALL;
    m_locked = false;
    if (!m_lockedReadOnly && m_device && m_lockSize > 0)
        m_device->UploadGLBuffer(m_target, m_name, m_lockOffset, m_bytes.data() + m_lockOffset, m_lockSize);
    return D3D_OK;
}
