// The last stage of the mix: a look-ahead peak limiter. The sum of the music
// and up to nineteen effects may run far past full scale; the limiter delays
// the sound by a few milliseconds, sees each peak coming and lowers the gain
// smoothly in time for it, so the output never passes its ceiling and is
// never clipped. The gain recovers within a fraction of a second.
#pragma once

#include <cstdint>
#include <vector>

class MixLimiter {
  public:
    static constexpr float CEILING = 0.89f;  // -1 dBFS: headroom under full scale
    static constexpr double LOOK_AHEAD_SECONDS = 0.003;
    static constexpr double RELEASE_SECONDS = 0.06;  // time constant of the recovery

    explicit MixLimiter(int sampleRate);

    // Limits `frames` interleaved stereo frames (1.0 = full scale) into
    // 16-bit samples, LatencyFrames() later than they came in.
    void Process(const float* in, int16_t* out, int frames);

    int LatencyFrames() const { return m_lookAhead; }
    // The gain applied to the last frame put out (1 when nothing is limited).
    float Gain() const { return m_gain; }

  private:
    float NeededGain(float left, float right) const;
    float WindowMinimum(float needed);

    int m_lookAhead;
    float m_release;             // share of the way back to unity per frame
    std::vector<float> m_delay;  // the last m_lookAhead frames, interleaved
    int m_delayPos = 0;
    // Needed gains of the last m_lookAhead + 1 frames, as a queue of
    // ascending minima (value, frame number).
    std::vector<float> m_minValues;
    std::vector<int64_t> m_minFrames;
    int m_minHead = 0;
    int m_minCount = 0;
    int64_t m_frame = 0;
    float m_envelope = 1.0f;
    // Running mean of the envelope over the look-ahead, which makes the gain
    // ramp straight into each peak instead of stepping.
    std::vector<float> m_ramp;
    int m_rampPos = 0;
    double m_rampSum;
    float m_gain = 1.0f;
};
