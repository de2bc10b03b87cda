/*
 * Works out the player's folders from environment variables and reads and writes whole files with
 * POSIX calls. The folder functions return an empty string when no absolute base is known, and
 * PlatformMakeFolders turns that into an error. PlatformReplaceFile makes no folders, so the
 * target's folder must exist before it is called. Failures are described from errno, which is read
 * before another call can change it.
 */
#include "PlatformUserFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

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

bool SyncFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // For "/a.txt" the slash is at 0 and is kept, giving "/"; "/b/a.txt" gives "/b", and a bare
    // name gives the working directory.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + (slash == 0));
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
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
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Missing leaves both contents and error untouched.
        if (errno == ENOENT) return ReadResult::Missing;
        error = Reason();
        return ReadResult::Failed;
    }
    // Cleared once the file is open; a read that fails midway leaves the part already read in
    // contents.
    contents.clear();
    char buffer[4096];
    bool failed = false;
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failed = true;
            error = Reason();
        }
        if (n <= 0) break;
        contents.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return failed ? ReadResult::Failed : ReadResult::Read;
}

bool PlatformReplaceFile(const std::string& path, const std::string& contents, std::string& error) {
    // Kept in the target's folder because rename works within one file system; the process id
    // keeps two running programs from sharing a temporary file.
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + temporary + ": " + Reason();
        return false;
    }
    // The data must be on the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    bool ok = WriteAll(fd, contents) && fsync(fd) == 0;
    if (!ok) error = "cannot write " + temporary + ": " + Reason();
    // The file is closed in either case, but a close error is reported just when nothing failed
    // earlier, so the first reason is kept.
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
    // The result is ignored: by now the new file is in place, so a failed sync does not count as a
    // failed replacement.
    SyncFolderOf(path);  // the rename itself reaches the disk
    return true;
}
