#include "d3d/DeviceShaderCache.h"

#include <cstdio>
#include <string>

DeviceShader* DeviceShaderCache::Find(const DeviceShaderKey& key) {
    auto found = m_shaders.find(key);
    if (found == m_shaders.end()) {
        found = m_shaders.emplace(key, DeviceShader{}).first;
        found->second.uses = key.UniformGroups();
        std::string error;
        if (!found->second.Create(key.Defines(), &error))
            std::fprintf(stderr, "zephyrdash: the device cannot draw with the shader variant\n%s%s\n",
                         key.Defines().c_str(), error.c_str());
    }
    return found->second.program ? &found->second : nullptr;
}

void DeviceShaderCache::MarkStale(unsigned groups) {
    for (auto& entry : m_shaders) entry.second.stale |= groups;
}

void DeviceShaderCache::Destroy() {
    for (auto& entry : m_shaders) entry.second.Destroy();
    m_shaders.clear();
}
