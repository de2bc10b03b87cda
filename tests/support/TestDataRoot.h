// A data folder of a test's own: made in the test's temporary folder with data/graphics inside it,
// the game's data root while it lives, then the old root put back and the folder removed.
#pragma once

#include <filesystem>
#include <string>

#include "PlatformConfig.h"
#include "TestTempPath.h"

class TestDataRoot {
  public:
    explicit TestDataRoot(const std::string& name)
        : m_root(TestTempPath(name)), m_savedRoot(GetPlatformConfig().dataRoot) {
        std::filesystem::create_directories(Graphics());
        GetPlatformConfig().dataRoot = m_root.string();
    }
    ~TestDataRoot() {
        GetPlatformConfig().dataRoot = m_savedRoot;
        std::filesystem::remove_all(m_root);
    }
    TestDataRoot(const TestDataRoot&) = delete;
    TestDataRoot& operator=(const TestDataRoot&) = delete;

    // The folder the game reads ".\data\graphics\..." from.
    std::filesystem::path Graphics() const { return m_root / "data" / "graphics"; }

  private:
    std::filesystem::path m_root;
    std::string m_savedRoot;
};
