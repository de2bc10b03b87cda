// Feeds arbitrary text to the reader of a recording's first line: a header
// it reads writes back as a line that reads the same, and what it refuses
// it names in a short, printable message.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/CRecordingHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::optional<CRecordingHeader> header = CRecordingHeader::Parse(line, problem);
    if (header) {
        if (!problem.empty() || (header->fps != 60 && header->fps != 30) || header->highScore < 0)
            __builtin_trap();
        std::string again;
        const std::optional<CRecordingHeader> read = CRecordingHeader::Parse(header->Line(), again);
        if (!read || read->seed != header->seed || read->fps != header->fps ||
            read->highScore != header->highScore || read->version != header->version)
            __builtin_trap();
    }
    if (problem.size() > 200) __builtin_trap();
    for (char c : problem)
        if (c < 0x20 || c > 0x7e) __builtin_trap();
    return 0;
}
