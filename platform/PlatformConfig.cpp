#include "PlatformConfig.h"

#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "win/PlatformClock.h"

namespace {

// The renderer and the synthesizer free blocks of up to megabytes as the game
// goes on (vertex storage renewed, a piece's instruments let go). Left to
// itself, the C library soon serves such blocks from its heap, where the
// freed ones stay resident: from 128 KB up, each block gets a mapping of its
// own, given back to the system when it is freed. And the renderer's and the
// sound's threads share one heap instead of holding free memory in a heap of
// their own each; they allocate too seldom to wait on each other.
void LimitHeldMemory() {
#ifdef __GLIBC__
    const int LARGE_BLOCK = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK);
    mallopt(M_TRIM_THRESHOLD, LARGE_BLOCK);
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace

PlatformConfig& GetPlatformConfig() {
    static PlatformConfig config;
    return config;
}

void PlatformApplyConfig() {
    LimitHeldMemory();
    const PlatformConfig& config = GetPlatformConfig();
    PlatformUseVirtualClock(config.headless);
    if (!config.headless) return;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}
