// Scripted buttons and window keys by frame (--input). One line per change,
// "FRAME NAME...": the held names last from that frame until the next line;
// Esc, F1, F2, F3 and F12 are pressed once, before that frame. '#' starts a
// comment. A recording's first line is a comment that also holds the seed,
// the frame-rate mode and the high score it started with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win/windows.h"

class CInputScript {
  public:
    struct Entry {
        int frame = 0;
        BYTE keys[256] = {};          // as GetKeyboardState reports them
        JOYINFOEX joystick = {};      // joystick 1
        std::vector<int> windowKeys;  // virtual keys sent once as WM_KEYDOWN
    };

    // What a recording started from.
    struct Origin {
        unsigned seed = 0;
        int fps = 60;  // 60 or 30
        int highScore = 0;
        std::string version;
    };

    // Reads a script; false with a one-line message naming the line.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, const std::string& name, std::string& error);

    // The entry in force at a frame; null before the first line.
    const Entry* At(int frame) const;
    // The resting state: no key held, the stick centred.
    static Entry Idle();
    // What the script's first line says it was recorded from, when it is a recording.
    const std::optional<Origin>& GetOrigin() const { return m_origin; }

    // The first line of a recording.
    static std::string OriginLine(const Origin& origin);
    // The name that holds button n (its default key), and the name of a window key (null when none).
    static const char* ButtonName(int n);
    static const char* WindowKeyName(int vk);

  private:
    bool ParseLine(const std::string& line, Entry& entry, std::string& problem) const;
    static std::optional<Origin> ParseOrigin(std::string line);

    std::vector<Entry> m_entries;  // by ascending frame
    std::optional<Origin> m_origin;
};
