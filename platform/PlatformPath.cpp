#include "PlatformPath.h"

#include <SDL.h>
#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "PlatformConfig.h"

namespace fs = std::filesystem;

namespace {

std::string ToHostSeparators(const char* gamePath) {
    std::string path(gamePath ? gamePath : "");
    for (char& c : path)
        if (c == '\\') c = '/';
    while (path.compare(0, 2, "./") == 0) path.erase(0, 2);
    return path;
}

// Finds an entry of dir whose name equals name without regard to case.
bool FindCaseless(const fs::path& dir, const std::string& name, fs::path& found) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (strcasecmp(it->path().filename().c_str(), name.c_str()) == 0) {
            found = it->path();
            return true;
        }
    }
    return false;
}

// A folder holds the game's content when its data/ has the font, the first
// file the game reads; any other data/ folder is somebody else's.
const char* const CONTENT_MARKER = "data/graphics/font.tga";

bool HoldsContent(const fs::path& root) {
    std::error_code ec;
    return fs::is_regular_file(root / CONTENT_MARKER, ec);
}

bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

std::string ExecutableFolder() {
    char* base = SDL_GetBasePath();
    std::string folder = base ? base : "";
    SDL_free(base);
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

std::string PlatformResolvePath(const char* gamePath) {
    const std::string relative = ToHostSeparators(gamePath);
    fs::path exact = fs::path(relative);
    if (exact.is_relative()) exact = fs::path(GetPlatformConfig().dataRoot) / exact;
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact.string();

    fs::path current =
        fs::path(relative).is_relative() ? fs::path(GetPlatformConfig().dataRoot) : fs::path("/");
    for (const fs::path& part : fs::path(relative).relative_path()) {
        if (part == ".") continue;
        fs::path next = current / part;
        if (!fs::exists(next, ec) && !FindCaseless(current, part.string(), next)) return exact.string();
        current = next;
    }
    return current.string();
}

bool PlatformFindDataRoot(const std::string& requested, std::string& root, std::string& error) {
    if (!requested.empty()) {
        if (HoldsContent(requested)) {
            root = requested;
            return true;
        }
        error = "no game content in " + requested + " (" + CONTENT_MARKER + " is missing)";
        return false;
    }
    std::error_code ec;
    const std::string executable = ExecutableFolder();
    std::vector<std::string> candidates = {fs::current_path(ec).string(), executable};
    // The program in its build tree plays the content of its source tree.
    if (SameFolder(executable, ZD_BUILD_DIR)) candidates.push_back(ZD_SOURCE_DIR);
    // The install prefix is looked up next to the executable first, so an
    // installed tree still works after it was moved or installed elsewhere.
    if (!executable.empty())
        candidates.push_back(fs::path(executable + "/" ZD_DATADIR_FROM_BINDIR).lexically_normal().string());
    candidates.push_back(ZD_INSTALL_DATADIR);
    std::vector<std::string> looked;
    for (const std::string& candidate : candidates) {
        if (candidate.empty() || std::find(looked.begin(), looked.end(), candidate) != looked.end()) continue;
        if (HoldsContent(candidate)) {
            root = candidate;
            return true;
        }
        looked.push_back(candidate);
    }
    error = "cannot find the game's content; looked for " + std::string(CONTENT_MARKER) + " in";
    for (size_t i = 0; i < looked.size(); ++i) error += (i ? ", " : " ") + looked[i];
    error += " (--data DIR names the folder that holds data/)";
    return false;
}
