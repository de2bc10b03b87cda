/*
 * Adds channel samples to a music or an effects bus and, once per buffer, folds both into the
 * output stream through the limiter. AddChannel calls for a buffer come before its Finish, which
 * clears the buses and cursors for the next one.
 */
#include "music/MixBus.h"

#include <algorithm>
#include <cstring>

MixBus::MixBus(int sampleRate, int channels, int musicChannel)
    : m_musicChannel(musicChannel), m_limiter(sampleRate), m_cursor(channels, 0) {}

MixBus::Solo MixBus::SoloFromName(const char* name) {
    if (!name) return Solo::NONE;
    if (strcmp(name, "music") == 0) return Solo::MUSIC;
    if (strcmp(name, "effects") == 0) return Solo::EFFECTS;
    return Solo::NONE;
}

void MixBus::AddChannel(int channel, const int16_t* samples, int count, float gain) {
    if (channel < 0 || channel >= static_cast<int>(m_cursor.size()) || count <= 0) return;
    std::vector<float>& bus = BusOf(channel);
    // The cursor makes a channel's second piece follow its first, while different channels overlap
    // from sample 0.
    const int start = m_cursor[channel];
    if (static_cast<int>(bus.size()) < start + count) bus.resize(start + count, 0.0f);
    const float scale = gain / 32768.0f;
    for (int i = 0; i < count; ++i) bus[start + i] += samples[i] * scale;
    m_cursor[channel] = start + count;
}

void MixBus::Finish(int16_t* stream, int count) {
    m_music.resize(std::max<size_t>(m_music.size(), count), 0.0f);
    m_effects.resize(std::max<size_t>(m_effects.size(), count), 0.0f);
    m_sum.resize(count);
    const float music = m_solo == Solo::EFFECTS ? 0.0f : 1.0f;
    const float effects = m_solo == Solo::MUSIC ? 0.0f : 1.0f;
    for (int i = 0; i < count; ++i)
        m_sum[i] = music * (stream[i] / 32768.0f + m_music[i]) + effects * m_effects[i];
    // The limiter counts stereo frames, so 1024 samples are passed as 512.
    m_limiter.Process(m_sum.data(), stream, count / 2);
    std::fill(m_music.begin(), m_music.end(), 0.0f);
    std::fill(m_effects.begin(), m_effects.end(), 0.0f);
    std::fill(m_cursor.begin(), m_cursor.end(), 0);
    m_framesMixed += count / 2;
}
