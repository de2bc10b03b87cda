#include "music/MidiFile.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t ReadBig32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
int ReadBig16(const uint8_t* p) { return (p[0] << 8) | p[1]; }

// A variable-length quantity of at most four bytes.
bool ReadVarLen(const uint8_t* data, size_t size, size_t& at, uint32_t& value) {
    // Each byte gives seven bits, the highest group first, and a set top bit says that another
    // byte follows: 0x81 0x48 gives (1 << 7) | 0x48 = 200. A fourth byte that still has its top
    // bit set makes the quantity invalid.
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (at >= size) return false;
        uint8_t byte = data[at++];
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80)) return true;
    }
    return false;
}

// Data bytes that follow each channel message status (by its high nibble).
int DataBytes(uint8_t status) { return (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2; }

}  // namespace

bool MidiFile::Parse(const uint8_t* bytes, size_t size) {
    *this = MidiFile();
    if (size < 14 || memcmp(bytes, "MThd", 4) != 0 || ReadBig32(bytes + 4) < 6) return false;
    // The header's own length field decides where the chunks start, so a header longer than six
    // bytes is stepped over.
    size_t at = 8 + static_cast<size_t>(ReadBig32(bytes + 4));
    if (at > size) return false;
    m_format = ReadBig16(bytes + 8);
    int declaredTracks = ReadBig16(bytes + 10);
    m_division = ReadBig16(bytes + 12);
    if (m_format > 2 || declaredTracks == 0 || (m_division & 0x7FFF) == 0) return false;
    // Chunks of other kinds are skipped, as the file format asks.
    while (m_trackCount < declaredTracks && at + 8 <= size) {
        uint32_t chunkSize = ReadBig32(bytes + at + 4);
        // Compared by subtraction, because the loop condition guarantees at + 8 <= size and a huge
        // chunkSize therefore cannot wrap the sum.
        if (chunkSize > size - at - 8) return false;
        if (memcmp(bytes + at, "MTrk", 4) == 0) {
            if (!ParseTrack(bytes + at + 8, chunkSize)) return false;
            ++m_trackCount;
        }
        at += 8 + static_cast<size_t>(chunkSize);
    }
    // Changes from different tracks arrive track by track. The stable sort keeps their file order
    // within one tick, so the last one read there sets the tempo that follows.
    std::stable_sort(m_tempo.begin(), m_tempo.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    return m_trackCount == declaredTracks;
}

bool MidiFile::ParseTrack(const uint8_t* track, size_t size) {
    uint64_t tick = 0;
    uint8_t status = 0;  // running status; 0 before the first channel message
    for (size_t at = 0; at < size;) {
        uint32_t delta;
        if (!ReadVarLen(track, size, at, delta) || at >= size) return false;
        tick += delta;
        if (tick > 0xFFFFFFFFu) return false;
        uint8_t byte = track[at];
        if (byte == 0xFF) {
            if (at + 2 > size) return false;
            uint8_t type = track[at + 1];
            at += 2;
            uint32_t length;
            if (!ReadVarLen(track, size, at, length) || length > size - at) return false;
            if (type == 0x51 && length == 3) {
                uint32_t tempo = (track[at] << 16) | (track[at + 1] << 8) | track[at + 2];
                if (tempo == 0) return false;
                m_tempo.push_back({static_cast<uint32_t>(tick), tempo});
            }
            at += length;
            if (type == 0x2F) {
                m_lengthTicks = std::max(m_lengthTicks, static_cast<uint32_t>(tick));
                return true;
            }
        } else if (byte == 0xF0 || byte == 0xF7) {
            ++at;
            uint32_t length;
            if (!ReadVarLen(track, size, at, length) || length > size - at) return false;
            at += length;
            status = 0;
        } else if (byte >= 0xF1) {
            return false;  // real-time and common messages do not belong in a file
        } else {
            if (byte & 0x80) {
                status = byte;
                ++at;
            } else if (!status) {
                return false;
            }
            int count = DataBytes(status);
            if (at + count > size) return false;
            for (int i = 0; i < count; ++i)
                if (track[at + i] & 0x80) return false;
            SeeChannelMessage(status, track + at);
            at += count;
        }
    }
    return false;  // a track must end with its end-of-track mark
}

void MidiFile::SeeChannelMessage(uint8_t status, const uint8_t* data) {
    const bool note = (status & 0xF0) == 0x90 && data[1] > 0;
    const bool program = (status & 0xF0) == 0xC0;
    if (!note && !program) return;
    const int channel = status & 15;
    ChannelUse& use = m_use[channel];
    if (use.track == -1) use.programFirst = program;
    if (use.track != m_trackCount) use.track = use.track == -1 ? m_trackCount : -2;
    if (note) ++m_noteOns[channel];
}

uint16_t MidiFile::ChannelsPickingTheirOwn() const {
    uint16_t channels = 0;
    for (int channel = 0; channel < 16; ++channel) {
        const ChannelUse& use = m_use[channel];
        if (m_noteOns[channel] == 0 || (use.track >= 0 && use.programFirst)) channels |= 1u << channel;
    }
    return static_cast<uint16_t>(channels);
}

double MidiFile::LengthSeconds() const {
    if (m_division & 0x8000) {  // frames per second and ticks per frame
        // The high byte is a negative frame rate: a division of 0xE728 gives -(-25) = 25 frames of
        // 0x28 = 40 ticks, so 1000 ticks a second.
        int framesPerSecond = -static_cast<int8_t>(m_division >> 8);
        int ticksPerFrame = m_division & 0xFF;
        if (framesPerSecond <= 0 || ticksPerFrame == 0) return 0.0;
        return static_cast<double>(m_lengthTicks) / (framesPerSecond * ticksPerFrame);
    }
    double seconds = 0.0;
    uint32_t tick = 0;
    uint32_t tempo = 500000;  // 120 beats a minute until the first change
    for (const TempoChange& change : m_tempo) {
        // A change at or after the end affects nothing; stopping here also keeps the final
        // m_lengthTicks - tick from going below zero.
        if (change.tick >= m_lengthTicks) break;
        // Each stretch is timed with the tempo in force before the change: 960 ticks at 480 a
        // quarter and 500000 microseconds are 1.0 second.
        seconds += static_cast<double>(change.tick - tick) * tempo / (1e6 * m_division);
        tick = change.tick;
        tempo = change.microsecondsPerQuarter;
    }
    return seconds + static_cast<double>(m_lengthTicks - tick) * tempo / (1e6 * m_division);
}
