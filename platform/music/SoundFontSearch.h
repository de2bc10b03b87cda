// Where the General MIDI soundfont for the music comes from: --soundfont,
// then ZEPHYRDASH_SOUNDFONT, then the synthesizer's own default, then where
// the usual systems install one.
#pragma once

#include <string>
#include <vector>

class SoundFontSearch {
  public:
    // The paths tried after the two the player gives, in order: synthDefault (the synthesizer's
    // own default; may be empty), then where Fedora and Arch, Flatpak and Debian install General
    // MIDI soundfonts, each under root (empty for the real system).
    static std::vector<std::string> SystemPaths(const std::string& synthDefault,
                                                const std::string& root = "");

    // configured: the --soundfont setting; environment: the variable's value
    // (either may be empty). Returns the first of them and then of
    // systemPaths that names a readable file, or an empty string. Each of
    // the two that was given, tried and found unreadable adds one line to
    // `unreadable`.
    static std::string Find(const std::string& configured, const char* environment,
                            const std::vector<std::string>& systemPaths,
                            std::vector<std::string>& unreadable);

    // Whether the file starts like a SoundFont 2 file ("RIFF", size, "sfbk").
    static bool IsSoundFont(const std::string& path);

    // The one line printed at start-up when Find found nothing.
    static std::string NotFoundMessage(const std::vector<std::string>& systemPaths);
};
