// Feeds arbitrary bytes to the high-score file: whatever the file holds, the
// score read is one the game can have, and a higher one kept reads back.
#include <stdlib.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/CHighScoreFile.h"

namespace {

// A folder of this run's own, removed when it ends (kept past every static's end).
const std::string& Folder() {
    static const std::string* folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zephyrdash-fuzz-XXXXXX").string();
        if (!mkdtemp(&pattern[0])) __builtin_trap();
        return new std::string(pattern);
    }();
    static const bool removedAtExit = std::atexit([] { std::filesystem::remove_all(*folder); }) == 0;
    (void)removedAtExit;
    return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Folder() + "/" + CHighScoreFile::FILE_NAME;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CHighScoreFile file;
    const int score = file.Load(Folder());
    if (score < 0) __builtin_trap();
    if (score < INT_MAX) {
        if (!file.Keep(score + 1)) __builtin_trap();
        CHighScoreFile again;
        if (again.Load(Folder()) != score + 1) __builtin_trap();
    }
    return 0;
}
