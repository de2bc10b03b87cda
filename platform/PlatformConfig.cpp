/*
 * Holds the one settings object, built on first use, and passes its headless choice to the clock
 * and SDL.
 */
#include "PlatformConfig.h"

#include <cstdlib>

#include "win/PlatformClock.h"

PlatformConfig& GetPlatformConfig() {
    static PlatformConfig config;
    return config;
}

void PlatformApplyConfig() {
    const PlatformConfig& config = GetPlatformConfig();
    PlatformUseVirtualClock(config.headless);
    if (!config.headless) return;
    // The final 1 replaces a value already set; the 0 below keeps it.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}
