// What vertex and index buffers share: reference counting, and locking the
// bytes of their DeviceBuffer.
#pragma once

#include "d3d/DeviceBuffer.h"

template <typename Interface>
class Direct3DBuffer8 : public Interface {
  public:
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override {
        const ULONG left = --m_refs;
        if (left == 0) delete this;
        return left;
    }
    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) override {
        return m_buffer.Lock(offset, size, data, flags);
    }
    HRESULT Unlock() override { return m_buffer.Unlock(); }

    DeviceBuffer& Buffer() { return m_buffer; }

  protected:
    // device may be null: the bytes then live in memory only.
    Direct3DBuffer8(Direct3DDevice8* device, GLenum target, UINT size) : m_buffer(device, target, size) {}
    ~Direct3DBuffer8() override = default;

  private:
    DeviceBuffer m_buffer;
    ULONG m_refs = 1;
};
