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

    // False with a one-line message for an unknown option or a bad value.
    bool Parse(int argc, const char* const* argv, std::string& error);

    int m_fps = 0;  // 60 or 30 when chosen here; 0: ask in the configuration dialog
    bool m_window = false;
    bool m_headless = false;
    bool m_autopilot = false;  // the built-in pilot plays instead of the devices
    bool m_timedemo = false;   // unpaced, with frame timings reported at the end
    std::optional<int> m_frames;
    std::optional<unsigned> m_seed;
    std::string m_input;
    std::string m_trace;
    std::string m_data;
    std::string m_soundfont;
    std::vector<Screenshot> m_screenshots;

    static const char* const USAGE;
};
