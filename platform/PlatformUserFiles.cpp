#include "PlatformUserFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "PlatformDiskSync.h"

namespace {

const char* const GAME_FOLDER = "/zephyrdash";

// An unset variable arrives as null and counts as not absolute.
bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

// An XDG base folder: the variable when it holds an absolute path (relative
// ones are ignored, as the freedesktop rules ask), else HOME's fallback.
std::string BaseFolder(const char* variable, const char* homeFallback) {
    const char* value = std::getenv(variable);
    if (IsAbsolute(value)) return value;
    const char* home = std::getenv("HOME");
    if (!IsAbsolute(home)) return "";
    return std::string(home) + homeFallback;
}

std::string Reason() { return std::strerror(errno); }

// The value of XDG_PICTURES_DIR in user-dirs.dirs: "$HOME/..." or an absolute path.
std::string PicturesFromUserDirs() {
    const std::string configHome = BaseFolder("XDG_CONFIG_HOME", "/.config");
    if (configHome.empty()) return "";
    std::ifstream file(configHome + "/user-dirs.dirs");
    const char* home = std::getenv("HOME");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(file, line)) {
        // The key is compared first, so an empty line is skipped before back() is called on it.
        if (line.compare(0, key.size(), key) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // With HOME=/home/me, "$HOME/Pictures" becomes "/home/me/Pictures"; the 5 is the length of
        // "$HOME".
        if (value.compare(0, 5, "$HOME") == 0 && IsAbsolute(home)) value = home + value.substr(5);
        // A pictures folder set to the home folder itself means there is none.
        if (IsAbsolute(value.c_str()) && !(home && value == home)) return value;
    }
    return "";
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + (slash == 0));
}

// A temporary file is named after its path, this and the process id.
const char* const TEMPORARY_MARK = ".tmp";

// Temporary files beside the path left by runs that were killed before their
// rename; those of a game still running are left to it.
void RemoveLeftovers(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string stem = path.substr(path.find_last_of('/') + 1) + TEMPORARY_MARK;
    DIR* entries = opendir(folder.c_str());
    if (!entries) return;
    while (const dirent* entry = readdir(entries)) {
        const std::string name = entry->d_name;
        if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) continue;
        const std::string digits = name.substr(stem.size());
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        if (kill(pid, 0) != 0 && errno == ESRCH) unlink((folder + "/" + name).c_str());
    }
    closedir(entries);
}

bool WriteAll(int fd, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        // One write may take just part of the data, so the loop goes on from done; a call
        // interrupted by a signal is repeated.
        const ssize_t n = write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so one is supplied for the caller's message.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string TooLarge() {
    return "larger than " + std::to_string(PLATFORM_MAX_USER_FILE_BYTES / (1024 * 1024)) + " MB";
}

// Reads to the end, but never more than a player's file may hold: a file that
// grows while it is read is refused as a large one is.
void ReadAll(int fd, std::string& contents, std::string& error) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = Reason();
        if (n <= 0) return;
        contents.append(buffer, static_cast<size_t>(n));
        if (contents.size() > PLATFORM_MAX_USER_FILE_BYTES) {
            error = TooLarge();
            return;
        }
    }
}

}  // namespace

std::string PlatformConfigFolder() {
    const std::string base = BaseFolder("XDG_CONFIG_HOME", "/.config");
    // An empty base stays empty; adding the folder name would give "/zephyrdash" at the file
    // system's root.
    return base.empty() ? base : base + GAME_FOLDER;
}

std::string PlatformDataFolder() {
    const std::string base = BaseFolder("XDG_DATA_HOME", "/.local/share");
    return base.empty() ? base : base + GAME_FOLDER;
}

std::string PlatformScreenshotFolder() {
    const char* variable = std::getenv("XDG_PICTURES_DIR");
    std::string pictures = IsAbsolute(variable) ? std::string(variable) : PicturesFromUserDirs();
    if (!pictures.empty()) return pictures + GAME_FOLDER;
    const std::string data = PlatformDataFolder();
    return data.empty() ? data : data + "/screenshots";
}

bool PlatformMakeFolders(const std::string& folder, std::string& error) {
    if (folder.empty()) {
        error = "no folder (HOME is not set)";
        return false;
    }
    // Makes each parent before its child: "/a/b" creates "/a", then "/a/b". The search starts at 1
    // to pass over the leading slash, and the last round, with npos, takes the whole path.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create " + part + ": " + Reason();
            return false;
        }
        if (slash == std::string::npos) break;
    }
    struct stat info;
    // mkdir also reports EEXIST for a plain file of that name, which the loop lets through, so the
    // type is checked here.
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = folder + " is not a folder";
        return false;
    }
    return true;
}

ReadResult PlatformReadFile(const std::string& path, std::string& contents, std::string& error) {
    // Without blocking: a FIFO in the file's place would otherwise wait for a writer forever.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        error = Reason();
        return ReadResult::Failed;
    }
    contents.clear();
    struct stat info;
    if (fstat(fd, &info) != 0) {
        error = Reason();
    } else if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
    } else if (info.st_size > static_cast<off_t>(PLATFORM_MAX_USER_FILE_BYTES)) {
        error = TooLarge();
    } else {
        ReadAll(fd, contents, error);
    }
    close(fd);
    return error.empty() ? ReadResult::Read : ReadResult::Failed;
}

bool PlatformReplaceFile(const std::string& path, const std::string& contents, std::string& error) {
    RemoveLeftovers(path);
    const std::string temporary = path + TEMPORARY_MARK + std::to_string(getpid());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + temporary + ": " + Reason();
        return false;
    }
    bool ok = WriteAll(fd, contents) && fsync(fd) == 0;
    if (!ok) error = "cannot write " + temporary + ": " + Reason();
    if (close(fd) != 0 && ok) {
        ok = false;
        error = "cannot write " + temporary + ": " + Reason();
    }
    if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = "cannot replace " + path + ": " + Reason();
    }
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    PlatformSyncFolder(FolderOf(path));  // the rename itself reaches the disk
    return true;
}
