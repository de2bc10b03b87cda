// The layout of a WAV file, read from its RIFF chunks, so that a damaged or
// foreign file is refused before any decoder sees it.
#pragma once

#include <cstddef>
#include <cstdint>

class WaveFile {
  public:
    static const int FORMAT_PCM = 1;
    static const int FORMAT_FLOAT = 3;
    static const int FORMAT_EXTENSIBLE = 0xFFFE;

    // True for a complete PCM (8, 16, 24, 32 bit) or float (32, 64 bit) file
    // of 1 to 8 channels whose data chunk lies wholly inside the bytes.
    bool Parse(const uint8_t* bytes, size_t size);

    int Channels() const { return m_channels; }
    int SampleRate() const { return m_sampleRate; }
    int BitsPerSample() const { return m_bitsPerSample; }
    size_t DataOffset() const { return m_dataOffset; }
    size_t DataSize() const { return m_dataSize; }
    size_t Frames() const { return m_dataSize / m_blockAlign; }
    double Seconds() const { return static_cast<double>(Frames()) / m_sampleRate; }

  private:
    bool ParseFormat(const uint8_t* chunk, size_t size);

    int m_format = 0;
    int m_channels = 0;
    int m_sampleRate = 0;
    int m_bitsPerSample = 0;
    int m_blockAlign = 1;
    size_t m_dataOffset = 0;
    size_t m_dataSize = 0;
};
