// The player's own folders, found the freedesktop way, and files written into
// them so that a crash or a full disk never leaves a damaged one behind.
#pragma once

#include <cstddef>
#include <string>

// $XDG_CONFIG_HOME/zephyrdash, else ~/.config/zephyrdash; empty when neither
// gives an absolute path.
std::string PlatformConfigFolder();
// $XDG_DATA_HOME/zephyrdash, else ~/.local/share/zephyrdash; empty likewise.
std::string PlatformDataFolder();
// The pictures folder's zephyrdash/ ($XDG_PICTURES_DIR, else the one named in
// user-dirs.dirs), else the data folder's screenshots/; empty when none is known.
std::string PlatformScreenshotFolder();

// Creates the folder and its missing parents; false with the reason.
bool PlatformMakeFolders(const std::string& folder, std::string& error);
enum class ReadResult { Read, Missing, Failed };
// No settings or high-score file is anywhere near this size.
const size_t PLATFORM_MAX_USER_FILE_BYTES = 1024 * 1024;
// The whole file; Failed with the reason when it exists but cannot be read, is
// no regular file (a FIFO, a device, a folder) or is larger than the bound.
ReadResult PlatformReadFile(const std::string& path, std::string& contents, std::string& error);
// Writes a temporary file beside the path, flushes it to the disk and renames
// it over the path: the old file stays whole until the new one is complete.
// False with the reason; the temporary file is then removed.
bool PlatformReplaceFile(const std::string& path, const std::string& contents, std::string& error);
