// The sound output over SDL2_mixer: its channels are the mixer's channels,
// and the music stream is the mixer's music hook.
#pragma once

#include "music/SoundOutput.h"

class MixerSoundOutput : public SoundOutput {
  public:
    MixerSoundOutput(int sampleRate, MixBus& bus);
    ~MixerSoundOutput() override;
    MixerSoundOutput(const MixerSoundOutput&) = delete;
    MixerSoundOutput& operator=(const MixerSoundOutput&) = delete;

    bool IsDummy() const override;
    int SampleRate() const override { return m_sampleRate; }
    void SetSoundFont(const std::string& path) override;
    std::unique_ptr<Chunk> Decode(const std::vector<uint8_t>& bytes) override;
    bool Play(int channel, const Chunk& chunk, int loops) override;
    void Halt(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetMusic(MusicRender render, void* source) override;

  private:
    static void CollectChannel(int channel, void* stream, int bytes, void* output);
    static void PostMix(void* output, uint8_t* stream, int bytes);

    int m_sampleRate;
    MixBus& m_bus;
};
