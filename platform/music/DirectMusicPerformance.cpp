#include "music/DirectMusicPerformance.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "PlatformConfig.h"
#include "music/SoundFontSearch.h"
#include "win/PlatformClock.h"

namespace {

// Mixer loops: extra plays after the first; -1 without end.
int MixerLoops(DWORD repeats) {
    // The clamp keeps a huge finite count positive as an int, since -1 would mean endless play. A
    // count of 3 stays 3, which makes four plays in all.
    return repeats == DMUS_SEG_REPEAT_INFINITE ? -1 : static_cast<int>(std::min<DWORD>(repeats, 0x7FFFFFFE));
}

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
    // The player's volumes scale each channel before the mix; 100 % is the full level.
    const PlatformConfig& config = GetPlatformConfig();
    std::vector<int> volumes(MIXER_CHANNELS, config.effectsVolume);
    volumes[MUSIC_CHANNEL] = config.musicVolume;
    m_output = SoundOutput::Open(SAMPLE_RATE, volumes, m_bus);
    return m_output != nullptr;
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
    m_paced = GetPlatformConfig().headless && !m_output->IsDummy();
    if (m_paced) PlatformPaceVirtualClock(true);
}

void DirectMusicPerformance::StopMixBus() {
    if (m_paced) PlatformPaceVirtualClock(false);  // the game runs on without the device
    m_paced = false;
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

void DirectMusicPerformance::LoadSoundFont() {
    const std::string& configured = GetPlatformConfig().soundfont;
    std::vector<std::string> systemPaths = SoundFontSearch::SystemPaths(MidiSynth::DefaultSoundFont());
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
    m_output->SetSoundFont(path);  // for MIDI played as an effect
    if (!m_synth.Open(path, m_output->SampleRate(), *m_output))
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
    if (!segment->IsDownloadedTo(this)) return DMUS_E_NOT_DOWNLOADED;
    if (!m_output) {
        if (state) *state = new DirectMusicSegmentState(segment, DirectMusicSegmentState::SILENT);
        return S_OK;
    }
    if (!(flags & DMUS_SEGF_SECONDARY)) return StartPrimary(segment, state);
    auto* path = audioPath ? dynamic_cast<DirectMusicAudioPath*>(audioPath) : m_defaultPath.Get();
    if (!path) return E_INVALIDARG;
    int channel = path->Channel() >= 0 ? path->Channel() : FreeEffectChannel();
    if (channel < 0) return DMUS_E_NO_CHANNEL;
    return StartSecondary(segment, channel, state);
}

HRESULT DirectMusicPerformance::StartPrimary(DirectMusicSegment* segment, IDirectMusicSegmentState** state) {
    HaltMusic();
    int loops = MixerLoops(segment->Repeats());
    int slot = DirectMusicSegmentState::SILENT;  // MIDI without a soundfont
    if (segment->GetKind() == DirectMusicSegment::MIDI && m_synth.IsOpen()) {
        if (!m_synth.Play(segment->Bytes(), loops)) return E_FAIL;
        slot = DirectMusicSegmentState::MUSIC_SLOT;
    } else if (segment->GetKind() == DirectMusicSegment::WAVE) {
        const SoundOutput::Chunk* chunk = segment->Chunk();
        if (!chunk || !m_output->Play(MUSIC_CHANNEL, *chunk, loops)) return E_FAIL;
        slot = MUSIC_CHANNEL;
    }
    m_music = ComRef<DirectMusicSegmentState>::Adopt(new DirectMusicSegmentState(segment, slot));
    MarkMusic(segment);
    if (state) *state = m_music.Share();
    return S_OK;
}

HRESULT DirectMusicPerformance::StartSecondary(DirectMusicSegment* segment, int channel,
                                               IDirectMusicSegmentState** state) {
    HaltChannel(channel);
    const SoundOutput::Chunk* chunk = segment->Chunk();
    int slot = DirectMusicSegmentState::SILENT;  // MIDI without a soundfont
    if (chunk) {
        if (!m_output->Play(channel, *chunk, MixerLoops(segment->Repeats()))) return E_FAIL;
        slot = channel;
    } else if (segment->GetKind() == DirectMusicSegment::WAVE || HasSoundFont()) {
        return E_FAIL;
    }
    auto started = ComRef<DirectMusicSegmentState>::Adopt(new DirectMusicSegmentState(segment, slot));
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
    HaltMusic();
    for (int channel = 0; channel < MIXER_CHANNELS; ++channel) HaltChannel(channel);
    while (!m_downloaded.empty()) m_downloaded.back()->Unload(this);
    m_synth.Close();
    if (m_output) StopMixBus();
    m_defaultPath.Reset();
    m_listener.Reset();
    m_output.reset();
    m_initialised = false;
    return S_OK;
}

std::unique_ptr<SoundOutput::Chunk> DirectMusicPerformance::Decode(const std::vector<uint8_t>& bytes) {
    return m_output ? m_output->Decode(bytes) : nullptr;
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
    if (m_output) {
        if (m_music->Slot() == DirectMusicSegmentState::MUSIC_SLOT) m_synth.Stop();
        if (m_music->Slot() == MUSIC_CHANNEL) m_output->Halt(MUSIC_CHANNEL);
    }
    m_music.Reset();
}

void DirectMusicPerformance::HaltChannel(int channel) {
    if (channel < 0 || channel >= static_cast<int>(m_channelStates.size()) || !m_channelStates[channel])
        return;
    if (m_output) m_output->Halt(channel);
    m_channelStates[channel].Reset();
}

bool DirectMusicPerformance::Sounding(const DirectMusicSegmentState* state) const {
    if (!state || !m_output || state->Slot() == DirectMusicSegmentState::SILENT) return false;
    if (state == m_music.Get())
        return state->Slot() == DirectMusicSegmentState::MUSIC_SLOT ? m_synth.IsPlaying()
                                                                    : m_output->IsPlaying(MUSIC_CHANNEL);
    int slot = state->Slot();
    return slot >= 0 && slot < static_cast<int>(m_channelStates.size()) &&
           m_channelStates[slot].Get() == state && m_output->IsPlaying(slot);
}

bool DirectMusicPerformance::Matches(const DirectMusicSegmentState* playing, IDirectMusicSegment* segment,
                                     IDirectMusicSegmentState* state) const {
    // With neither given, everything matches, so Stop with two nulls silences the whole
    // performance.
    if (!segment && !state) return true;
    return (segment && playing->Segment() == segment) || (state && playing == state);
}
