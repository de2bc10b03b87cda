// Helpers for model tests: fixture files written to a temporary folder and the
// messages a load shows.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "PlatformConfig.h"
#include "TestTempPath.h"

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
