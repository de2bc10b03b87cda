#include "music/MixLimiter.h"

#include <algorithm>
#include <cmath>

MixLimiter::MixLimiter(int sampleRate)
    : m_lookAhead(std::max(1, static_cast<int>(std::lround(sampleRate * LOOK_AHEAD_SECONDS)))),
      m_release(static_cast<float>(1.0 - std::exp(-1.0 / (sampleRate * RELEASE_SECONDS)))),
      m_delay(2 * m_lookAhead, 0.0f),
      m_minValues(m_lookAhead + 1),
      m_minFrames(m_lookAhead + 1),
      m_ramp(m_lookAhead, 1.0f),
      m_rampSum(m_lookAhead) {}

float MixLimiter::NeededGain(float left, float right) const {
    const float peak = std::max(std::fabs(left), std::fabs(right));
    return peak > CEILING ? CEILING / peak : 1.0f;
}

// The least gain needed by any frame of the last m_lookAhead + 1: every
// frame still in the delay line, and the one just coming in.
float MixLimiter::WindowMinimum(float needed) {
    const int capacity = static_cast<int>(m_minValues.size());
    while (m_minCount > 0 && m_minValues[(m_minHead + m_minCount - 1) % capacity] >= needed) --m_minCount;
    const int back = (m_minHead + m_minCount) % capacity;
    m_minValues[back] = needed;
    m_minFrames[back] = m_frame;
    ++m_minCount;
    while (m_minFrames[m_minHead] < m_frame - m_lookAhead) {
        m_minHead = (m_minHead + 1) % capacity;
        --m_minCount;
    }
    return m_minValues[m_minHead];
}

// Each frame leaves the delay line under the mean of the envelope over the
// frames that came in after it; each of those envelope values is at most the
// gain that frame needs, so no frame passes the ceiling, and the gain moves
// in straight ramps.
void MixLimiter::Process(const float* in, int16_t* out, int frames) {
    for (int i = 0; i < frames; ++i, ++m_frame) {
        const float left = in[2 * i];
        const float right = in[2 * i + 1];
        const float minimum = WindowMinimum(NeededGain(left, right));
        m_envelope = std::min(minimum, m_envelope + (1.0f - m_envelope) * m_release);
        m_rampSum += m_envelope - m_ramp[m_rampPos];
        m_ramp[m_rampPos] = m_envelope;
        m_rampPos = (m_rampPos + 1) % m_lookAhead;
        m_gain = static_cast<float>(std::min(1.0, m_rampSum / m_lookAhead));
        float* delayed = &m_delay[2 * m_delayPos];
        out[2 * i] = static_cast<int16_t>(std::lround(delayed[0] * m_gain * 32768.0f));
        out[2 * i + 1] = static_cast<int16_t>(std::lround(delayed[1] * m_gain * 32768.0f));
        delayed[0] = left;
        delayed[1] = right;
        m_delayPos = (m_delayPos + 1) % m_lookAhead;
    }
}
