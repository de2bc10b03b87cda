// The program's options.
#pragma once

#include <optional>
#include <string>
#include <vector>

class CCommandLine {
  public:
    struct Screenshot {
        int frame;
        std::string path;
    };

    // One entry of the option table: what Parse accepts and --help shows.
    struct Option {
        const char* name;
        const char* value;  // the value's placeholder, or null for a switch
        const char* help;
    };

    // False with a one-line message for an unknown option or a bad value.
    bool Parse(int argc, const char* const* argv, std::string& error);

    int m_fps = 0;  // 60 or 30 when chosen here; 0: ask in the configuration dialog
    bool m_window = false;
    bool m_headless = false;
    bool m_help = false;     // print the usage and the options, then stop
    bool m_version = false;  // print the version, then stop
    std::optional<int> m_frames;
    std::optional<unsigned> m_seed;
    std::string m_input;
    std::string m_trace;
    std::string m_data;
    std::string m_soundfont;
    std::vector<Screenshot> m_screenshots;

    static const char* const USAGE;
    static const Option OPTIONS[];
    static const int OPTION_COUNT;
    // USAGE followed by one line per option.
    static std::string Help();
};
