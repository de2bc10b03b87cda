// The device's shader variants: each compiled on first use and kept for the
// device's life. A variant that does not compile is reported once on stderr
// and remembered, so the draws that need it fail without compiling again
// while every other variant keeps drawing.
#pragma once

#include <map>

#include "d3d/DeviceShader.h"
#include "d3d/DeviceShaderKey.h"

class DeviceShaderCache {
  public:
    // The variant's program, or null where it does not compile.
    DeviceShader* Find(const DeviceShaderKey& key);
    // Marks uniform groups (DirtyFlag bits) as changed for every variant.
    void MarkStale(unsigned groups);
    void Destroy();
    size_t Size() const { return m_shaders.size(); }

  private:
    std::map<DeviceShaderKey, DeviceShader> m_shaders;
};
