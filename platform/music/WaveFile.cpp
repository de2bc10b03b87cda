/*
 * Steps through the RIFF chunks until it reaches the sample data, recording where that lies and
 * how it is laid out. ParseFormat must accept a "fmt " chunk before "data" is allowed, because the
 * data size is cut to whole blocks with the alignment it read. Other chunks are skipped, and
 * nothing after "data" is looked at.
 */
#include "music/WaveFile.h"

#include <cstring>

namespace {

uint32_t Read32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool WaveFile::Parse(const uint8_t* bytes, size_t size) {
    *this = WaveFile();
    if (size < 12 || memcmp(bytes, "RIFF", 4) != 0 || memcmp(bytes + 8, "WAVE", 4) != 0) return false;
    // The RIFF size may overstate the file; the chunks are read within both.
    uint64_t riffEnd = 8ull + Read32(bytes + 4);
    size_t end = riffEnd < size ? static_cast<size_t>(riffEnd) : size;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= end;) {
        uint32_t chunkSize = Read32(bytes + at + 4);
        const uint8_t* body = bytes + at + 8;
        // The loop condition keeps end - at - 8 from going below zero.
        if (chunkSize > end - at - 8) return false;
        if (memcmp(bytes + at, "fmt ", 4) == 0) {
            if (haveFormat || !ParseFormat(body, chunkSize)) return false;
            haveFormat = true;
        } else if (memcmp(bytes + at, "data", 4) == 0) {
            if (!haveFormat || chunkSize < static_cast<uint32_t>(m_blockAlign)) return false;
            m_dataOffset = at + 8;
            // A partial block at the end is dropped: 1003 bytes with 4-byte blocks become 1000.
            m_dataSize = chunkSize - chunkSize % m_blockAlign;
            return true;
        }
        // RIFF chunks are padded to an even length, and the padding byte is not part of chunkSize.
        at += 8 + static_cast<size_t>(chunkSize) + (chunkSize & 1);
    }
    return false;
}

bool WaveFile::ParseFormat(const uint8_t* chunk, size_t size) {
    if (size < 16) return false;
    m_format = Read16(chunk);
    m_channels = Read16(chunk + 2);
    // Dropping the top bit keeps the int from turning negative; the range check below judges the
    // rest.
    m_sampleRate = static_cast<int>(Read32(chunk + 4) & 0x7FFFFFFF);
    m_blockAlign = Read16(chunk + 12);
    m_bitsPerSample = Read16(chunk + 14);
    if (m_format == FORMAT_EXTENSIBLE) {
        if (size < 40) return false;
        m_format = Read16(chunk + 24);  // the sub-format's first two bytes
    }
    bool pcm = m_format == FORMAT_PCM && (m_bitsPerSample == 8 || m_bitsPerSample == 16 ||
                                          m_bitsPerSample == 24 || m_bitsPerSample == 32);
    bool real = m_format == FORMAT_FLOAT && (m_bitsPerSample == 32 || m_bitsPerSample == 64);
    // The alignment must match the other fields, as 2 channels of 16 bits give 4; this also means
    // that an accepted format never has a zero alignment to divide by.
    return (pcm || real) && m_channels >= 1 && m_channels <= 8 && m_sampleRate >= 1000 &&
           m_sampleRate <= 384000 && m_blockAlign == m_channels * m_bitsPerSample / 8;
}
