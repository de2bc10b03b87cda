// The device's shader variants, kept for the device's life. Compiling one
// takes milliseconds, so that no draw in play waits for it, every vertex path
// seen is compiled with every pixel setup seen as soon as either first comes:
// a setup used on the screen is ready for the world, and a new light set for
// every setup in use. The two vertex paths without lights (pre-transformed
// and unlit) count as seen from the start. A variant that does not compile
// is reported once on stderr and remembered, so the draws that need it fail
// without compiling again while every other variant keeps drawing.
#pragma once

#include <map>
#include <set>

#include "d3d/DeviceShader.h"
#include "d3d/DeviceShaderKey.h"

class DeviceShaderCache {
  public:
    DeviceShaderCache();
    // The variant's program, or null where it does not compile.
    DeviceShader* Find(const DeviceShaderKey& key);
    // Marks uniform groups (DirtyFlag bits) as changed for every variant.
    void MarkStale(unsigned groups);
    void Destroy();
    size_t Size() const { return m_shaders.size(); }

  private:
    void CompilePairings(const DeviceShaderKey& key);
    void Compile(const DeviceShaderKey& key);

    std::map<DeviceShaderKey, DeviceShader> m_shaders;
    std::set<DeviceShaderKey::VertexPath> m_vertexPaths;
    std::set<DeviceShaderKey::PixelSetup> m_pixelSetups;
};
