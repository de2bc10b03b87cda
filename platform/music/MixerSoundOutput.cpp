#include "music/MixerSoundOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstring>

#include "win/PlatformClock.h"

namespace {

const int MIXER_BUFFER_FRAMES = 1024;

// On the desktop, exactly the rate asked for, converted by SDL where the
// device differs. In the browser, the rate of the page's audio, so that the
// music is rendered at the rate it is heard at instead of resampled.
#ifdef __EMSCRIPTEN__
const int ALLOWED_CHANGES = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE;
#else
const int ALLOWED_CHANGES = 0;
#endif

class MixerChunk : public SoundOutput::Chunk {
  public:
    explicit MixerChunk(Mix_Chunk* chunk) : m_chunk(chunk) {}
    ~MixerChunk() override { Mix_FreeChunk(m_chunk); }
    MixerChunk(const MixerChunk&) = delete;
    MixerChunk& operator=(const MixerChunk&) = delete;

    Mix_Chunk* Get() const { return m_chunk; }

  private:
    Mix_Chunk* m_chunk;
};

// A volume in percent as the mixer's 0 to MIX_MAX_VOLUME.
int MixerVolume(int percent) { return (percent * MIX_MAX_VOLUME + 50) / 100; }

}  // namespace

std::unique_ptr<SoundOutput> SoundOutput::Open(int sampleRate, const std::vector<int>& volumes, MixBus& bus) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        fprintf(stderr, "zephyrdash: no sound: %s\n", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MID);
    // 16-bit stereo, converted by SDL where the device differs: the music
    // source renders into the mix as it is.
    if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, 2, MIXER_BUFFER_FRAMES, nullptr, ALLOWED_CHANGES) !=
        0) {
        fprintf(stderr, "zephyrdash: no sound: %s\n", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const int channels = static_cast<int>(volumes.size());
    Mix_AllocateChannels(channels);
    for (int channel = 0; channel < channels; ++channel) Mix_Volume(channel, MixerVolume(volumes[channel]));
    int openedRate = sampleRate;
    Mix_QuerySpec(&openedRate, nullptr, nullptr);
    bus.SetSampleRate(openedRate);  // nothing reaches the bus before the output exists
    return std::make_unique<MixerSoundOutput>(openedRate, bus);
}

MixerSoundOutput::MixerSoundOutput(int sampleRate, MixBus& bus) : m_sampleRate(sampleRate), m_bus(bus) {
    Mix_SetPostMix(PostMix, this);  // at once, so the frames the bus counts are the device's
}

MixerSoundOutput::~MixerSoundOutput() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerSoundOutput::IsDummy() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return !driver || strcmp(driver, "dummy") == 0;
}

void MixerSoundOutput::SetSoundFont(const std::string& path) { Mix_SetSoundFonts(path.c_str()); }

std::unique_ptr<SoundOutput::Chunk> MixerSoundOutput::Decode(const std::vector<uint8_t>& bytes) {
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) return nullptr;
    // The mixer leaves a converted sound in the converter's working buffer,
    // four times the size of its converted samples: only those are kept.
    if (chunk->allocated && chunk->alen > 0)
        if (auto* kept = static_cast<Uint8*>(SDL_realloc(chunk->abuf, chunk->alen))) chunk->abuf = kept;
    return std::make_unique<MixerChunk>(chunk);
}

bool MixerSoundOutput::Play(int channel, const Chunk& chunk, int loops) {
    // The bus takes a channel's sound until the channel stops; one left by a
    // failed start is replaced.
    Mix_UnregisterEffect(channel, CollectChannel);
    if (!Mix_RegisterEffect(channel, CollectChannel, nullptr, this)) return false;
    return Mix_PlayChannel(channel, static_cast<const MixerChunk&>(chunk).Get(), loops) >= 0;
}

void MixerSoundOutput::Halt(int channel) { Mix_HaltChannel(channel); }

bool MixerSoundOutput::IsPlaying(int channel) const { return Mix_Playing(channel) != 0; }

void MixerSoundOutput::SetMusic(MusicRender render, void* source) { Mix_HookMusic(render, source); }

// On the mixer's thread: the channel's sound goes to the bus at the
// channel's volume, and the mixer mixes the silence left in its place.
void MixerSoundOutput::CollectChannel(int channel, void* stream, int bytes, void* output) {
    const Mix_Chunk* chunk = Mix_GetChunk(channel);
    const float volume =
        static_cast<float>(Mix_Volume(channel, -1) * (chunk ? chunk->volume : MIX_MAX_VOLUME)) /
        (MIX_MAX_VOLUME * MIX_MAX_VOLUME);
    static_cast<MixerSoundOutput*>(output)->m_bus.AddChannel(channel, static_cast<const int16_t*>(stream),
                                                             bytes / 2, volume);
    memset(stream, 0, bytes);
}

// After each buffer: the bus adds the channels to the music rendered into
// the stream, and the clock learns how much sound the device has taken.
void MixerSoundOutput::PostMix(void* output, uint8_t* stream, int bytes) {
    auto* self = static_cast<MixerSoundOutput*>(output);
    self->m_bus.Finish(reinterpret_cast<int16_t*>(stream), bytes / 2);
    PlatformAudioTaken(self->m_bus.FramesMixed() * 1000000 / self->m_sampleRate);
}
