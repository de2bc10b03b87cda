// Scripted buttons and window keys by frame (--input). One line per change,
// "FRAME NAME...": the held names last from that frame until the next line;
// Esc, F1, F2, F3 and F12 are pressed once, before that frame. '#' starts a
// comment. A recording's first line is a comment that also holds the seed,
// the frame-rate mode and the high score it started with, and its last line
// holds the Esc that ended its run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/CRecordingHeader.h"
#include "win/windows.h"

class CInputScript {
  public:
    struct Entry {
        int frame = 0;
        BYTE keys[256] = {};          // as GetKeyboardState reports them
        JOYINFOEX joystick = {};      // joystick 1
        std::vector<int> windowKeys;  // virtual keys sent once as WM_KEYDOWN
    };

    // The largest script read: a recording of some nine hours of play.
    static const size_t MAX_BYTES = 16u << 20;

    // Reads a script; false with a one-line message naming the line. A
    // recording whose first line cannot be read, or that was cut short,
    // still reads, with a message naming the line in Warnings().
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, const std::string& name, std::string& error);
    const std::vector<std::string>& Warnings() const { return m_warnings; }

    // The entry in force at a frame; null before the first line. It stays as
    // it is until the next call.
    const Entry* At(int frame) const;
    // The resting state: no key held, the stick centred.
    static Entry Idle();
    // What the script's first line says it was recorded from, when it is a recording.
    const std::optional<CRecordingHeader>& GetOrigin() const { return m_origin; }

    // The name that holds button n (its default key), and the name of a window key (null when none).
    static const char* ButtonName(int n);
    static const char* WindowKeyName(int vk);

  private:
    // One line as kept: its held keys a bit each (in the order of the names),
    // the joystick's buttons and axes, and where its window keys start in
    // m_windowKeys. A long recording has millions of lines.
    struct Line {
        int frame = 0;
        uint16_t held = 0;
        uint8_t joyButtons = 0;
        uint8_t windowKeyCount = 0;
        DWORD joyX = 0, joyY = 0;
        uint32_t firstWindowKey = 0;
    };

    bool ParseLine(const std::string& line, Entry& entry, std::string& problem) const;
    // Keeps a parsed line; false when it holds more window keys than a line may.
    bool Keep(const Entry& entry);
    void Expand(const Line& line) const;

    std::vector<Line> m_lines;  // by ascending frame
    std::vector<uint8_t> m_windowKeys;
    mutable Entry m_current;  // the line At() last returned, expanded
    mutable size_t m_currentLine = SIZE_MAX;
    std::optional<CRecordingHeader> m_origin;
    std::vector<std::string> m_warnings;
};
