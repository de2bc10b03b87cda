// The mix of the music and the effect channels, summed in floating point so
// that nothing clips on the way, then brought under full scale by the
// limiter. The sound output hands every channel's samples here (and mixes silence
// in their place) and the music renders into the stream itself; after each
// buffer Finish adds the two and limits them.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "music/MixLimiter.h"

class MixBus {
  public:
    // What goes out: everything, or only the music or only the effects (to
    // measure one against the other).
    enum class Solo { NONE, MUSIC, EFFECTS };

    MixBus(int sampleRate, int channels, int musicChannel);
    // The rate the device turned out to play at; only before any buffer has
    // passed.
    void SetSampleRate(int sampleRate) { m_limiter = MixLimiter(sampleRate); }

    void SetSolo(Solo solo) { m_solo = solo; }
    // Parses "music" or "effects"; anything else plays everything.
    static Solo SoloFromName(const char* name);

    // A piece of one channel's sound, 16-bit stereo, at gain; the pieces of
    // one buffer come in order, each after the last.
    void AddChannel(int channel, const int16_t* samples, int count, float gain);
    // The stream holds the music as rendered; it comes out as the limited
    // sum of the music and every channel. Count: samples of the buffer.
    void Finish(int16_t* stream, int count);

    // Frames put out so far, read from any thread.
    int64_t FramesMixed() const { return m_framesMixed; }

  private:
    std::vector<float>& BusOf(int channel) { return channel == m_musicChannel ? m_music : m_effects; }

    int m_musicChannel;
    Solo m_solo = Solo::NONE;
    MixLimiter m_limiter;
    std::vector<int> m_cursor;  // samples each channel has added to this buffer
    std::vector<float> m_music;
    std::vector<float> m_effects;
    std::vector<float> m_sum;
    std::atomic<int64_t> m_framesMixed{0};
};
