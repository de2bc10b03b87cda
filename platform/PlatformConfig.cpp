#include "PlatformConfig.h"

PlatformConfig& GetPlatformConfig() {
    static PlatformConfig config;
    return config;
}
