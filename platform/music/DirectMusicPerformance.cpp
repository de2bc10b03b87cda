/*
 * Plays segments through SDL2_mixer, the synthesizer and one mix bus. InitAudio must come first;
 * when no device opens, the performance stays usable but silent. PlaySegmentEx passes a segment to
 * StartPrimary or StartSecondary, which record what they start in m_music or m_channelStates,
 * where Stop and IsPlaying look for it. On the mixer's thread, CollectChannel moves each channel's
 * samples to the bus and PostMix finishes the block. CloseDown takes all of this down, and the
 * destructor calls it.
 */
#include "music/DirectMusicPerformance.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "PlatformConfig.h"
#include "music/SoundFontSearch.h"
#include "win/PlatformClock.h"

namespace {

const int MIXER_BUFFER_FRAMES = 1024;

// Mixer loops: extra plays after the first; -1 without end.
int MixerLoops(DWORD repeats) {
    // The clamp keeps a huge finite count positive as an int, since -1 would mean endless play. A
    // count of 3 stays 3, which makes four plays in all.
    return repeats == DMUS_SEG_REPEAT_INFINITE ? -1 : static_cast<int>(std::min<DWORD>(repeats, 0x7FFFFFFE));
}

// A volume in percent as the mixer's 0 to MIX_MAX_VOLUME.
int MixerVolume(int percent) { return (percent * MIX_MAX_VOLUME + 50) / 100; }

}  // namespace

DirectMusicPerformance::~DirectMusicPerformance() { CloseDown(); }

HRESULT DirectMusicPerformance::InitAudio(IDirectMusic** music, IDirectSound** sound, HWND,
                                          DWORD defaultPathType, DWORD, DWORD, DMUS_AUDIOPARAMS* parameters) {
    if (m_initialised) return DMUS_E_ALREADY_INITED;
    if (music || sound || parameters) return E_INVALIDARG;  // no caller hands these over
    if (defaultPathType != DMUS_APATH_DYNAMIC_STEREO && defaultPathType != DMUS_APATH_DYNAMIC_MONO)
        return E_INVALIDARG;
    // Stays set when the device fails to open: this call then returns DMUS_E_AUDIO_UNAVAILABLE,
    // but downloads still work and PlaySegmentEx hands out SILENT states.
    m_initialised = true;
    m_listener = ComRef<DirectSound3DListener>::Adopt(new DirectSound3DListener());
    // With NO_CHANNEL the default path takes no reference on the performance. One taken here would
    // form a cycle, and the performance could not be released while it holds the path.
    m_defaultPath = ComRef<DirectMusicAudioPath>::Adopt(
        new DirectMusicAudioPath(this, defaultPathType, DirectMusicAudioPath::NO_CHANNEL, m_listener.Get()));
    m_channelStates.assign(MIXER_CHANNELS, ComRef<DirectMusicSegmentState>());
    m_channelOwned.assign(MIXER_CHANNELS, false);
    // Marked as owned so that ClaimChannel and FreeEffectChannel both pass over the music's
    // channel.
    m_channelOwned[MUSIC_CHANNEL] = true;
    if (!OpenAudio()) return DMUS_E_AUDIO_UNAVAILABLE;
    LoadSoundFont();
    StartMixBus();
    return S_OK;
}

bool DirectMusicPerformance::OpenAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        fprintf(stderr, "zephyrdash: no sound: %s\n", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MID);
    // Exactly this format, converted by SDL where the device differs: the
    // synthesizer renders into the mix as it is.
    if (Mix_OpenAudioDevice(SAMPLE_RATE, AUDIO_S16SYS, 2, MIXER_BUFFER_FRAMES, nullptr, 0) != 0) {
        fprintf(stderr, "zephyrdash: no sound: %s\n", Mix_GetError());
        // Undone here because CloseDown closes the mixer only when m_audioOpen is set.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(MIXER_CHANNELS);
    // The player's volumes scale each channel before the mix; 100 % is the full level.
    const PlatformConfig& config = GetPlatformConfig();
    // MixerVolume rounds to the nearest step: with a maximum of 128, 35 % gives (4480 + 50) / 100
    // = 45.
    for (int channel = 0; channel < MIXER_CHANNELS; ++channel)
        Mix_Volume(channel,
                   MixerVolume(channel == MUSIC_CHANNEL ? config.musicVolume : config.effectsVolume));
    Mix_SetPostMix(PostMix, this);  // at once, so the frames it counts are the device's
    m_audioOpen = true;
    return true;
}

// Every channel and the music are summed and limited on the bus. A headless
// run that has a real sound device (SDL's disk driver, say) paces its clock
// to the device, once the slow start-up is done. For
// measuring the mix, ZEPHYRDASH_MIX_SOLO=music or effects keeps only that
// part, and ZEPHYRDASH_MIX_MARKS names a file that gets one line per piece
// of music started: the frame of the mix it starts at and the CRC-32 of
// its file.
void DirectMusicPerformance::StartMixBus() {
    m_bus.SetSolo(MixBus::SoloFromName(getenv("ZEPHYRDASH_MIX_SOLO")));
    if (const char* marks = getenv("ZEPHYRDASH_MIX_MARKS")) m_musicMarks = fopen(marks, "w");
    const char* driver = SDL_GetCurrentAudioDriver();
    // SDL's dummy driver does not count as a sound device, so a headless run on it keeps its clock
    // unpaced.
    m_paced = GetPlatformConfig().headless && driver && strcmp(driver, "dummy") != 0;
    if (m_paced) PlatformPaceVirtualClock(true);
}

void DirectMusicPerformance::StopMixBus() {
    if (m_paced) PlatformPaceVirtualClock(false);  // the game runs on without the device
    m_paced = false;
    // Unhooked before CloseDown closes the device, so that PostMix no longer reaches into this
    // object.
    Mix_SetPostMix(nullptr, nullptr);
    if (m_musicMarks) fclose(m_musicMarks);
    m_musicMarks = nullptr;
}

void DirectMusicPerformance::MarkMusic(const DirectMusicSegment* segment) {
    if (!m_musicMarks) return;
    const std::vector<uint8_t>& bytes = segment->Bytes();
    const uLong crc = crc32(0L, bytes.data(), static_cast<uInt>(bytes.size()));
    fprintf(m_musicMarks, "%lld %08lx\n", static_cast<long long>(m_bus.FramesMixed()), crc);
    // Flushed line by line, so the marks survive a run that ends without CloseDown.
    fflush(m_musicMarks);
}

bool DirectMusicPerformance::PlayOnChannel(int channel, Mix_Chunk* chunk, int loops) {
    // Effects go when a channel stops; one left by a failed start is replaced.
    Mix_UnregisterEffect(channel, CollectChannel);
    if (!Mix_RegisterEffect(channel, CollectChannel, nullptr, this)) return false;
    return Mix_PlayChannel(channel, chunk, loops) >= 0;
}

// On the mixer's thread: the channel's sound goes to the bus at the
// channel's volume, and the mixer mixes the silence left in its place.
void DirectMusicPerformance::CollectChannel(int channel, void* stream, int bytes, void* performance) {
    const Mix_Chunk* chunk = Mix_GetChunk(channel);
    // Asking with -1 reads the channel's volume without changing it. Both factors go up to 128, so
    // a channel at 64 with a chunk at 128 gives 8192 / 16384 = 0.5.
    const float volume =
        static_cast<float>(Mix_Volume(channel, -1) * (chunk ? chunk->volume : MIX_MAX_VOLUME)) /
        (MIX_MAX_VOLUME * MIX_MAX_VOLUME);
    auto* self = static_cast<DirectMusicPerformance*>(performance);
    // Dividing by 2 counts 16-bit samples, left and right together: 4096 bytes are 2048 samples,
    // or 1024 stereo frames.
    self->m_bus.AddChannel(channel, static_cast<const int16_t*>(stream), bytes / 2, volume);
    memset(stream, 0, bytes);
}

void DirectMusicPerformance::PostMix(void* performance, uint8_t* stream, int bytes) {
    auto* self = static_cast<DirectMusicPerformance*>(performance);
    // The mixer calls this after its channels have gone through CollectChannel, so the bus has the
    // whole block by now.
    self->m_bus.Finish(reinterpret_cast<int16_t*>(stream), bytes / 2);
    // Frames become microseconds of audio: 1024 frames at 44100 Hz are about 23220.
    PlatformAudioTaken(self->m_bus.FramesMixed() * 1000000 / SAMPLE_RATE);
}

// Returning early leaves m_synth unopened, which HasSoundFont reports. MIDI segments then start as
// SILENT while WAVs play as usual, so a missing font does not make InitAudio fail.
void DirectMusicPerformance::LoadSoundFont() {
    const std::string& configured = GetPlatformConfig().soundfont;
    std::vector<std::string> systemPaths = SoundFontSearch::SystemPaths();
    std::vector<std::string> unreadable;
    std::string path =
        SoundFontSearch::Find(configured, getenv("ZEPHYRDASH_SOUNDFONT"), systemPaths, unreadable);
    for (const std::string& line : unreadable) fprintf(stderr, "%s\n", line.c_str());
    if (path.empty()) {
        fprintf(stderr, "%s\n", SoundFontSearch::NotFoundMessage(systemPaths).c_str());
        return;
    }
    if (!SoundFontSearch::IsSoundFont(path)) {
        fprintf(stderr,
                "zephyrdash: %s is not a SoundFont 2 file, so the music is off (effects still play)\n",
                path.c_str());
        return;
    }
    Mix_SetSoundFonts(path.c_str());  // for MIDI played as an effect
    if (!m_synth.Open(path, SAMPLE_RATE))
        fprintf(stderr, "zephyrdash: the soundfont %s cannot be used, so the music is off\n", path.c_str());
}

HRESULT DirectMusicPerformance::CreateStandardAudioPath(DWORD type, DWORD, BOOL,
                                                        IDirectMusicAudioPath** path) {
    if (!path) return E_POINTER;
    *path = nullptr;
    if (!m_initialised) return DMUS_E_NOT_INIT;
    if (type != DMUS_APATH_DYNAMIC_3D && type != DMUS_APATH_DYNAMIC_STEREO && type != DMUS_APATH_DYNAMIC_MONO)
        return E_INVALIDARG;
    // Stereo and mono paths made here claim a channel just as 3D ones do; the path's destructor
    // gives it back.
    int channel = ClaimChannel();
    if (channel < 0) return DMUS_E_NO_CHANNEL;
    *path = new DirectMusicAudioPath(this, type, channel, m_listener.Get());
    return S_OK;
}

HRESULT DirectMusicPerformance::GetDefaultAudioPath(IDirectMusicAudioPath** path) {
    if (!path) return E_POINTER;
    *path = m_defaultPath.Share();
    // Before InitAudio and after CloseDown there is no default path, so Share gives null and the
    // caller gets the error.
    return *path ? S_OK : DMUS_E_NOT_INIT;
}

HRESULT DirectMusicPerformance::PlaySegmentEx(IUnknown* source, WCHAR*, IUnknown*, DWORD flags, LONGLONG,
                                              IDirectMusicSegmentState** state, IUnknown*,
                                              IUnknown* audioPath) {
    if (state) *state = nullptr;
    if (!m_initialised) return DMUS_E_NOT_INIT;
    auto* segment = dynamic_cast<DirectMusicSegment*>(source);
    if (!segment) return E_POINTER;
    // Download is what decodes a WAV, so the start functions can count on its chunk.
    if (!segment->IsDownloadedTo(this)) return DMUS_E_NOT_DOWNLOADED;
    if (!m_audioOpen) {
        if (state) *state = new DirectMusicSegmentState(segment, DirectMusicSegmentState::SILENT);
        return S_OK;
    }
    if (!(flags & DMUS_SEGF_SECONDARY)) return StartPrimary(segment, state);
    // An object that is not one of our audio paths becomes null and is refused; only a null
    // argument selects the default path.
    auto* path = audioPath ? dynamic_cast<DirectMusicAudioPath*>(audioPath) : m_defaultPath.Get();
    if (!path) return E_INVALIDARG;
    // A path with its own channel plays one sound at a time, as StartSecondary halts what is
    // there. The default path's -1 leads to a search for an idle channel instead, so its effects
    // can overlap.
    int channel = path->Channel() >= 0 ? path->Channel() : FreeEffectChannel();
    if (channel < 0) return DMUS_E_NO_CHANNEL;
    return StartSecondary(segment, channel, state);
}

HRESULT DirectMusicPerformance::StartPrimary(DirectMusicSegment* segment, IDirectMusicSegmentState** state) {
    // The old music stops before the new start is tried, so a failed start leaves no music.
    HaltMusic();
    int loops = MixerLoops(segment->Repeats());
    int slot = DirectMusicSegmentState::SILENT;  // MIDI without a soundfont
    if (segment->GetKind() == DirectMusicSegment::MIDI && m_synth.IsOpen()) {
        if (!m_synth.Play(segment->Bytes(), loops)) return E_FAIL;
        slot = DirectMusicSegmentState::MUSIC_SLOT;
    } else if (segment->GetKind() == DirectMusicSegment::WAVE) {
        if (!PlayOnChannel(MUSIC_CHANNEL, segment->Chunk(), loops)) return E_FAIL;
        slot = MUSIC_CHANNEL;
    }
    // m_music takes the new state's first reference and Share adds one for the caller, so either
    // can let go first. A SILENT start is recorded too.
    m_music = ComRef<DirectMusicSegmentState>::Adopt(new DirectMusicSegmentState(segment, slot));
    MarkMusic(segment);
    if (state) *state = m_music.Share();
    return S_OK;
}

HRESULT DirectMusicPerformance::StartSecondary(DirectMusicSegment* segment, int channel,
                                               IDirectMusicSegmentState** state) {
    // Has to come before PlayOnChannel registers its effect: stopping a channel drops its effects,
    // and the new sound would then bypass the bus.
    HaltChannel(channel);
    Mix_Chunk* chunk = segment->Chunk();
    int slot = DirectMusicSegmentState::SILENT;  // MIDI without a soundfont
    // A missing chunk is an error for a WAV, and for MIDI when there is a soundfont to render it
    // with. MIDI without one goes on as a SILENT start.
    if (chunk) {
        if (!PlayOnChannel(channel, chunk, MixerLoops(segment->Repeats()))) return E_FAIL;
        slot = channel;
    } else if (segment->GetKind() == DirectMusicSegment::WAVE || HasSoundFont()) {
        return E_FAIL;
    }
    auto started = ComRef<DirectMusicSegmentState>::Adopt(new DirectMusicSegmentState(segment, slot));
    // SILENT is -2 and must not index the vector. Such a start is kept only by the caller, and
    // goes at once if no state was asked for.
    if (slot >= 0) m_channelStates[slot] = started;
    if (state) *state = started.Share();
    return S_OK;
}

HRESULT DirectMusicPerformance::Stop(IDirectMusicSegment* segment, IDirectMusicSegmentState* state,
                                     MUSIC_TIME, DWORD) {
    if (!m_initialised) return DMUS_E_NOT_INIT;
    // The music is recorded in m_music and not under its channel, so it is tested apart from the
    // loop. The loop runs to the end because one segment can sound on several channels.
    if (m_music && Matches(m_music.Get(), segment, state)) HaltMusic();
    for (int channel = 0; channel < MIXER_CHANNELS; ++channel)
        if (m_channelStates[channel] && Matches(m_channelStates[channel].Get(), segment, state))
            HaltChannel(channel);
    return S_OK;
}

HRESULT DirectMusicPerformance::IsPlaying(IDirectMusicSegment* segment, IDirectMusicSegmentState* state) {
    if (!m_initialised) return DMUS_E_NO_MASTER_CLOCK;
    if (!segment && !state) return E_POINTER;
    // A state decides alone, even when a segment is given too; an object of another class counts
    // as not playing.
    if (state) return Sounding(dynamic_cast<DirectMusicSegmentState*>(state)) ? S_OK : S_FALSE;
    if (m_music && m_music->Segment() == segment && Sounding(m_music.Get())) return S_OK;
    for (const auto& playing : m_channelStates)
        if (playing && playing->Segment() == segment && Sounding(playing.Get())) return S_OK;
    return S_FALSE;
}

HRESULT DirectMusicPerformance::CloseDown() {
    if (!m_initialised) return S_OK;
    // Playback stops first, then the segments free their chunks while the mixer is still open, and
    // the device closes last. Each Unload removes its segment from m_downloaded through Forget,
    // which is what ends the loop.
    HaltMusic();
    for (int channel = 0; channel < MIXER_CHANNELS; ++channel) HaltChannel(channel);
    while (!m_downloaded.empty()) m_downloaded.back()->Unload(this);
    m_synth.Close();
    if (m_audioOpen) StopMixBus();
    m_defaultPath.Reset();
    m_listener.Reset();
    if (m_audioOpen) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    m_audioOpen = false;
    m_initialised = false;
    return S_OK;
}

void DirectMusicPerformance::Remember(DirectMusicSegment* segment) { m_downloaded.push_back(segment); }

void DirectMusicPerformance::Forget(DirectMusicSegment* segment) {
    // Effects need no halt here, because Unload has already freed the chunk and Mix_FreeChunk
    // stops the channels playing it. Synthesized music has no such chunk.
    if (m_music && m_music->Segment() == segment) HaltMusic();
    m_downloaded.erase(std::remove(m_downloaded.begin(), m_downloaded.end(), segment), m_downloaded.end());
}

int DirectMusicPerformance::ClaimChannel() {
    for (int channel = 0; channel < static_cast<int>(m_channelOwned.size()); ++channel) {
        if (!m_channelOwned[channel]) {
            m_channelOwned[channel] = true;
            return channel;
        }
    }
    return -1;
}

void DirectMusicPerformance::FreeChannel(int channel) {
    if (channel < 0 || channel >= static_cast<int>(m_channelOwned.size())) return;
    // Halted before the channel is marked free, so the next owner does not inherit a sound.
    HaltChannel(channel);
    m_channelOwned[channel] = false;
}

int DirectMusicPerformance::FreeEffectChannel() const {
    // A sound that has run out leaves its state behind, so a filled entry does not mean a busy
    // channel; Sounding asks the mixer. With the other 31 channels owned or sounding, the result
    // is -1.
    for (int channel = 0; channel < MIXER_CHANNELS; ++channel)
        if (!m_channelOwned[channel] &&
            !(m_channelStates[channel] && Sounding(m_channelStates[channel].Get())))
            return channel;
    return -1;
}

void DirectMusicPerformance::HaltMusic() {
    if (!m_music) return;
    if (m_audioOpen) {
        // Only the player named by the slot is stopped; a SILENT start has nothing to stop and is
        // just forgotten.
        if (m_music->Slot() == DirectMusicSegmentState::MUSIC_SLOT) m_synth.Stop();
        if (m_music->Slot() == MUSIC_CHANNEL) Mix_HaltChannel(MUSIC_CHANNEL);
    }
    m_music.Reset();
}

void DirectMusicPerformance::HaltChannel(int channel) {
    // Without a recorded state nothing is halted, so the loops over all channels leave a WAV
    // playing as music to HaltMusic.
    if (channel < 0 || channel >= static_cast<int>(m_channelStates.size()) || !m_channelStates[channel])
        return;
    if (m_audioOpen) Mix_HaltChannel(channel);
    m_channelStates[channel].Reset();
}

bool DirectMusicPerformance::Sounding(const DirectMusicSegmentState* state) const {
    if (!state || !m_audioOpen || state->Slot() == DirectMusicSegmentState::SILENT) return false;
    if (state == m_music.Get())
        return state->Slot() == DirectMusicSegmentState::MUSIC_SLOT ? m_synth.IsPlaying()
                                                                    : Mix_Playing(MUSIC_CHANNEL) != 0;
    // The recorded state must be this very one: if a newer start has taken channel 5, the older
    // state is no longer sounding although the channel is busy. Music that was replaced fails too,
    // since slot -1 is out of range and entry 0 stays empty.
    int slot = state->Slot();
    return slot >= 0 && slot < static_cast<int>(m_channelStates.size()) &&
           m_channelStates[slot].Get() == state && Mix_Playing(slot) != 0;
}

bool DirectMusicPerformance::Matches(const DirectMusicSegmentState* playing, IDirectMusicSegment* segment,
                                     IDirectMusicSegmentState* state) const {
    // With neither given, everything matches, so Stop with two nulls silences the whole
    // performance.
    if (!segment && !state) return true;
    return (segment && playing->Segment() == segment) || (state && playing == state);
}
