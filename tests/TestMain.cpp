// Entry point of every test binary: tests draw on SDL's offscreen video
// driver and play into the dummy audio driver unless the caller chose others,
// whether they run under CTest or by hand. A message box is written to stderr
// and never waits, as in a headless run, so a failing load fails its test
// instead of holding it up. No test reads or writes the
// player's own settings, high score or screenshots: each test process, and
// every game it starts, gets empty folders of its own, removed at the end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "PlatformConfig.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string home = ::testing::TempDir() + "zd_" + std::to_string(getpid()) + "_player";
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_PICTURES_DIR", (home + "/pictures").c_str(), 1);
    GetPlatformConfig().boxesOnStderr = true;
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return status;
}
