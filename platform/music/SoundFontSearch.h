// Where the General MIDI soundfont for the music comes from: --soundfont,
// then ZEPHYRDASH_SOUNDFONT, then the usual system paths.
#pragma once

#include <string>
#include <vector>

class SoundFontSearch {
  public:
    // The system paths tried last, in order.
    static std::vector<std::string> SystemPaths();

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
