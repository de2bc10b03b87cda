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
    // Bit c set: channel c needs no instrument when the piece starts, as it
    // plays no note or its one track picks a program before its first note.
    uint16_t ChannelsPickingTheirOwn() const;

  private:
    struct TempoChange {
        uint32_t tick;
        uint32_t microsecondsPerQuarter;
    };

    // Where a channel's notes and program changes are, as far as they matter
    // to what it needs at the start.
    struct ChannelUse {
        int track = -1;  // the one track they are in: -1 none yet, -2 more than one
        bool programFirst = false;
    };

    bool ParseTrack(const uint8_t* track, size_t size);
    void SeeChannelMessage(uint8_t status, const uint8_t* data);

    int m_format = 0;
    int m_trackCount = 0;
    int m_division = 0;
    uint32_t m_lengthTicks = 0;
    int m_noteOns[16] = {};
    ChannelUse m_use[16];
    std::vector<TempoChange> m_tempo;
};
