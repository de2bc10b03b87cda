// Feeds arbitrary text to the settings reader: whatever the file holds, the
// values stay in range and the messages stay few, short and printable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CSettings settings;
    std::vector<std::string> problems;
    settings.Parse(text, "fuzz", problems);
    if (problems.size() > CSettings::MAX_MESSAGES + 1) __builtin_trap();
    for (const std::string& problem : problems) {
        if (problem.size() > 600) __builtin_trap();
        for (char c : problem)
            if (c < 0x20 || c > 0x7e) __builtin_trap();
    }
    for (int volume : {settings.m_musicVolume, settings.m_effectsVolume})
        if (volume < 0 || volume > CSettings::MAX_VOLUME) __builtin_trap();
    return 0;
}
