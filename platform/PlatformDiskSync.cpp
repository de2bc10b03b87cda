#include "PlatformDiskSync.h"

#include <fcntl.h>
#include <unistd.h>

bool PlatformSyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}
