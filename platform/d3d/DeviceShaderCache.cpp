#include "d3d/DeviceShaderCache.h"

#include <cstdio>
#include <string>

DeviceShaderCache::DeviceShaderCache() {
    DeviceShaderKey::VertexPath pretransformed, unlit;
    pretransformed.pretransformed = true;
    m_vertexPaths = {pretransformed, unlit};
}

DeviceShader* DeviceShaderCache::Find(const DeviceShaderKey& key) {
    auto found = m_shaders.find(key);
    if (found == m_shaders.end()) {
        CompilePairings(key);
        found = m_shaders.find(key);
    }
    return found->second.program ? &found->second : nullptr;
}

// A new vertex path with every pixel setup seen, then a new pixel setup with
// every vertex path seen, the new one included.
void DeviceShaderCache::CompilePairings(const DeviceShaderKey& key) {
    if (m_vertexPaths.insert(key.vertex).second)
        for (const DeviceShaderKey::PixelSetup& pixel : m_pixelSetups)
            Compile(DeviceShaderKey{key.vertex, pixel});
    if (m_pixelSetups.insert(key.pixel).second)
        for (const DeviceShaderKey::VertexPath& vertex : m_vertexPaths)
            Compile(DeviceShaderKey{vertex, key.pixel});
}

void DeviceShaderCache::Compile(const DeviceShaderKey& key) {
    DeviceShader& shader = m_shaders[key];
    shader.uses = key.UniformGroups();
    std::string error;
    if (!shader.Create(key.Defines(), &error))
        std::fprintf(stderr, "zephyrdash: the device cannot draw with the shader variant\n%s%s\n",
                     key.Defines().c_str(), error.c_str());
}

void DeviceShaderCache::MarkStale(unsigned groups) {
    for (auto& entry : m_shaders) entry.second.stale |= groups;
}

void DeviceShaderCache::Destroy() {
    for (auto& entry : m_shaders) entry.second.Destroy();
    m_shaders.clear();
}
