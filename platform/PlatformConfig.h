// Settings of the platform layer, filled from the command line at start-up
// before any window opens, read by the window, device and sound services.
#pragma once

#include <string>

struct PlatformConfig {
    bool headless = false;       // offscreen video, dummy audio, virtual clock, no dialog
    bool windowed = false;       // a window instead of desktop full screen
    std::string dataRoot = ".";  // the folder that holds data/
    std::string soundfont;       // --soundfont; empty: environment, then the Debian paths
};

PlatformConfig& GetPlatformConfig();

// Prepares SDL and the clock for the settings: a headless run gets SDL's
// offscreen video, dummy audio unless SDL_AUDIODRIVER is set, and the
// virtual clock. Call before any window or sound starts.
void PlatformApplyConfig();
