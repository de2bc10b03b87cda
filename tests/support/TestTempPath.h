// A path in the temporary folder that belongs to this test process alone:
// CTest runs the tests of one binary as parallel processes, and a shared file
// name would let one test truncate a fixture while another reads it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

inline std::string TestTempPath(const std::string& name) {
    return ::testing::TempDir() + "zd_" + std::to_string(getpid()) + "_" + name;
}
