#include "d3d/PictureFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "PlatformUserFiles.h"

namespace {

// A full disk shows in the write or only in the close: both are looked at.
bool WriteInto(const char* path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

}  // namespace

// A picture is written beside its path and renamed onto it, so that a full
// disk leaves no cut one behind; a path naming a device or a FIFO is written
// into as it stands.
bool WritePictureFile(const char* path, const std::vector<uint8_t>& bytes) {
    struct stat info;
    if (stat(path, &info) == 0 && !S_ISREG(info.st_mode)) return WriteInto(path, bytes);
    std::string error;
    return PlatformReplaceFile(path, std::string(bytes.begin(), bytes.end()), error);
}
