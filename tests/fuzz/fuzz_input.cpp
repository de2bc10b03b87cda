// Feeds arbitrary text to the --input script reader and asks the parsed
// script for the entry in force at a few frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/CInputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CInputScript script;
    std::string error;
    if (!script.Parse(text, "fuzz", error)) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    int last = -1;
    for (int frame : {0, 1, 60, 100000, 0x7fffffff}) {
        const CInputScript::Entry* entry = script.At(frame);
        if (entry && (entry->frame > frame || entry->frame < last)) __builtin_trap();
        if (entry) last = entry->frame;
    }
    return 0;
}
