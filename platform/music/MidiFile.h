// The structure of a Standard MIDI File: header, tracks and every event in
// them, checked end to end, with the piece's length from its tempo map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class MidiFile {
  public:
    // True when the header and every track parse without running past their
    // chunks (running status, meta and system-exclusive events included).
    bool Parse(const uint8_t* bytes, size_t size);

    int Format() const { return m_format; }
    int TrackCount() const { return m_trackCount; }
    int Division() const { return m_division; }
    // The last event of the longest track (its end-of-track mark).
    uint32_t LengthTicks() const { return m_lengthTicks; }
    double LengthSeconds() const;
    int NoteOns(int channel) const { return m_noteOns[channel & 15]; }

  private:
    struct TempoChange {
        uint32_t tick;
        uint32_t microsecondsPerQuarter;
    };

    bool ParseTrack(const uint8_t* track, size_t size);

    int m_format = 0;
    int m_trackCount = 0;
    int m_division = 0;
    uint32_t m_lengthTicks = 0;
    int m_noteOns[16] = {};
    std::vector<TempoChange> m_tempo;
};
