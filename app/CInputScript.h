// Scripted buttons and window keys by frame (--input). One line per change,
// "FRAME NAME...": the held names last from that frame until the next line;
// Esc, F1, F2, F3 and F12 are pressed once, before that frame. '#' starts a
// comment.
#pragma once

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

    // Reads a script; false with a one-line message naming the line.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, const std::string& name, std::string& error);

    // The entry in force at a frame; null before the first line.
    const Entry* At(int frame) const;
    // The resting state: no key held, the stick centred.
    static Entry Idle();

  private:
    bool ParseLine(const std::string& line, Entry& entry, std::string& problem) const;

    std::vector<Entry> m_entries;  // by ascending frame
};
