// Helpers for model tests: fixture files written to a temporary folder, the
// messages a load shows, and reading one Mesh object from X-file text.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "PlatformConfig.h"
#include "TestTempPath.h"
#include "d3d/d3dx8mesh.h"
#include "xfile/rmxftmpl.h"

// Writes bytes to a file of the test's temporary folder; returns its path.
inline std::string WriteModelFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = TestTempPath("model_" + name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
}

inline std::string WriteModelFile(const std::string& name, const std::string& text) {
    return WriteModelFile(name, std::vector<uint8_t>(text.begin(), text.end()));
}

// Runs body and returns what message boxes it showed (headless boxes go to stderr).
template <typename Body>
std::string ModelMessages(Body body) {
    const bool headless = GetPlatformConfig().headless;
    GetPlatformConfig().headless = true;
    testing::internal::CaptureStderr();
    body();
    GetPlatformConfig().headless = headless;
    return testing::internal::GetCapturedStderr();
}

// The first top-level object of an X file given as text, for mesh tests.
class ModelXFileObject {
  public:
    explicit ModelXFileObject(const std::string& text) : m_text(text) {
        DirectXFileCreate(&m_file);
        m_file->RegisterTemplates(const_cast<char*>(D3DRM_XTEMPLATES), D3DRM_XTEMPLATE_BYTES);
        DXFILELOADMEMORY memory{&m_text[0], static_cast<DWORD>(m_text.size())};
        if (SUCCEEDED(m_file->CreateEnumObject(&memory, DXFILELOAD_FROMMEMORY, &m_enum)))
            m_enum->GetNextDataObject(&m_data);
    }
    ~ModelXFileObject() {
        if (m_data) m_data->Release();
        if (m_enum) m_enum->Release();
        m_file->Release();
    }
    ModelXFileObject(const ModelXFileObject&) = delete;
    ModelXFileObject& operator=(const ModelXFileObject&) = delete;

    IDirectXFileData* Data() const { return m_data; }

  private:
    std::string m_text;
    IDirectXFile* m_file = nullptr;
    IDirectXFileEnumObject* m_enum = nullptr;
    IDirectXFileData* m_data = nullptr;
};
