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

    // A name and what it means, for the other parts of --help.
    struct Entry {
        const char* name;
        const char* help;
    };

    // Takes "--name value" and "--name=value"; "-h" is --help. False with a
    // one-line message for an unknown option, a bad or missing value, or two
    // options that exclude each other.
    bool Parse(int argc, const char* const* argv, std::string& error);

    int m_fps = 0;  // 60 or 30 when chosen here; 0: ask in the configuration dialog
    bool m_window = false;
    bool m_headless = false;
    bool m_noDraw = false;     // the device that draws nothing (headless only)
    bool m_autopilot = false;  // the built-in pilot plays instead of the devices
    bool m_timedemo = false;   // unpaced, with frame timings reported at the end
    bool m_help = false;       // print the usage and the options, then stop
    bool m_version = false;    // print the version, then stop
    std::optional<int> m_frames;
    std::optional<unsigned> m_seed;
    std::string m_input;
    std::string m_record;
    std::string m_config;
    std::string m_trace;
    std::string m_timing;
    std::string m_data;
    std::string m_soundfont;
    std::vector<Screenshot> m_screenshots;

    static const char* const USAGE;
    static const Option OPTIONS[];
    static const int OPTION_COUNT;
    static const Entry KEYS[];
    static const int KEY_COUNT;
    static const Entry ENVIRONMENT[];
    static const int ENVIRONMENT_COUNT;
    static const Entry SETTINGS_FILE;
    static const Entry FILES[];  // besides the settings file
    static const int FILE_COUNT;
    static const Entry EXIT_STATUSES[];
    static const int EXIT_STATUS_COUNT;
    // USAGE followed by the options, the keys, the environment variables
    // and the exit statuses.
    static std::string Help();
    // The one line of a usage error: the problem and where help is.
    static std::string UsageError(const std::string& problem);

  private:
    bool Apply(const Option& option, const std::string& value, std::string& error);
};
