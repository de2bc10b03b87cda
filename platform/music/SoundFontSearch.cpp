#include "music/SoundFontSearch.h"

#include <cstring>
#include <fstream>
#include <utility>

namespace {

bool Readable(const std::string& path) {
    if (path.empty()) return false;
    std::ifstream file(path, std::ios::binary);
    // Opening is not enough: peek must get a byte, so an empty file counts as unreadable.
    return file.good() && file.peek() != std::ifstream::traits_type::eof();
}

}  // namespace

std::vector<std::string> SoundFontSearch::SystemPaths(const std::string& synthDefault,
                                                      const std::string& root) {
    static const char* const INSTALLED[] = {
        // Fedora and Arch
        "/usr/share/soundfonts/default.sf2",
        "/usr/share/soundfonts/FluidR3_GM.sf2",
        // a Flatpak's own, or its soundfont extension's
        "/app/share/soundfonts/default.sf2",
        "/app/share/sounds/sf2/default-GM.sf2",
        // Debian and its derivatives
        "/usr/share/sounds/sf2/default-GM.sf2",
        "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        "/usr/share/sounds/sf2/TimGM6mb.sf2",
    };
    std::vector<std::string> paths;
    if (!synthDefault.empty()) paths.push_back(synthDefault);
    for (const char* path : INSTALLED)
        if (root + path != synthDefault) paths.push_back(root + path);
    return paths;
}

std::string SoundFontSearch::Find(const std::string& configured, const char* environment,
                                  const std::vector<std::string>& systemPaths,
                                  std::vector<std::string>& unreadable) {
    const std::pair<std::string, const char*> given[] = {
        {configured, "--soundfont"},
        {environment ? environment : "", "ZEPHYRDASH_SOUNDFONT"},
    };
    for (const auto& [path, source] : given) {
        if (path.empty()) continue;
        if (Readable(path)) return path;
        unreadable.push_back("zephyrdash: cannot read the soundfont " + path + " given with " + source);
    }
    for (const std::string& path : systemPaths)
        if (Readable(path)) return path;
    return std::string();
}

bool SoundFontSearch::IsSoundFont(const std::string& path) {
    char header[12] = {};
    std::ifstream file(path, std::ios::binary);
    // The read fails on a file under 12 bytes, and the size in bytes 4 to 7 is not compared.
    return file.read(header, sizeof header) && memcmp(header, "RIFF", 4) == 0 &&
           memcmp(header + 8, "sfbk", 4) == 0;
}

std::string SoundFontSearch::NotFoundMessage(const std::vector<std::string>& systemPaths) {
    std::string message =
        "zephyrdash: no General MIDI soundfont found, so the music is off (effects still play);"
        " give one with --soundfont FILE.sf2 or ZEPHYRDASH_SOUNDFONT, or install one at";
    for (size_t i = 0; i < systemPaths.size(); ++i) message += (i ? ", " : " ") + systemPaths[i];
    return message;
}
