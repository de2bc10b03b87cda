// Settings of the platform layer, filled from the command line at start-up
// before any window opens, read by the window, device and sound services.
#pragma once

#include <string>

struct PlatformConfig {
    bool headless = false;   // offscreen video, dummy audio, virtual clock, no dialog
    bool windowed = false;   // a window instead of desktop full screen
    std::string dataRoot = ".";  // the folder that holds data/
    std::string soundfont;   // --soundfont; empty: environment, then the Debian paths
};

PlatformConfig& GetPlatformConfig();
