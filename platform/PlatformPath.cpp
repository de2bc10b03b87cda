#include "PlatformPath.h"

#include <strings.h>

#include <filesystem>
#include <system_error>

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

}  // namespace

std::string PlatformResolvePath(const char* gamePath) {
    const std::string relative = ToHostSeparators(gamePath);
    fs::path exact = fs::path(relative);
    if (exact.is_relative()) exact = fs::path(GetPlatformConfig().dataRoot) / exact;
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact.string();

    fs::path current = fs::path(relative).is_relative() ? fs::path(GetPlatformConfig().dataRoot) : fs::path("/");
    for (const fs::path& part : fs::path(relative).relative_path()) {
        if (part == ".") continue;
        fs::path next = current / part;
        if (!fs::exists(next, ec) && !FindCaseless(current, part.string(), next)) return exact.string();
        current = next;
    }
    return current.string();
}
