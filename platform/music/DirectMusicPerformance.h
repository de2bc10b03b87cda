// Plays segments on the sound output: one primary segment at a time (a MIDI
// piece on the synthesizer, or a WAV on the channel kept for it) and the
// secondary segments on the channels of their audio paths.
#pragma once

#include <cstdio>
#include <memory>
#include <vector>

#include "music/ComObject.h"
#include "music/DirectMusicAudioPath.h"
#include "music/DirectMusicSegment.h"
#include "music/DirectMusicSegmentState.h"
#include "music/DirectSound3DListener.h"
#include "music/MidiSynth.h"
#include "music/MixBus.h"
#include "music/SoundOutput.h"
#include "music/dmusici.h"

class DirectMusicPerformance : public ComObject<IDirectMusicPerformance8> {
  public:
    // Channel 0 plays a WAV given as the music; the others go to audio paths
    // and to effects played through the default path.
    static const int MIXER_CHANNELS = 32;
    static const int MUSIC_CHANNEL = 0;
    static constexpr int SAMPLE_RATE = 44100;

    ~DirectMusicPerformance() override;

    HRESULT InitAudio(IDirectMusic** music, IDirectSound** sound, HWND window, DWORD defaultPathType,
                      DWORD pChannelCount, DWORD flags, DMUS_AUDIOPARAMS* parameters) override;
    HRESULT CreateStandardAudioPath(DWORD type, DWORD pChannelCount, BOOL activate,
                                    IDirectMusicAudioPath** path) override;
    HRESULT GetDefaultAudioPath(IDirectMusicAudioPath** path) override;
    HRESULT PlaySegmentEx(IUnknown* source, WCHAR* segmentName, IUnknown* transition, DWORD flags,
                          LONGLONG startTime, IDirectMusicSegmentState** state, IUnknown* from,
                          IUnknown* audioPath) override;
    HRESULT Stop(IDirectMusicSegment* segment, IDirectMusicSegmentState* state, MUSIC_TIME time,
                 DWORD flags) override;
    HRESULT IsPlaying(IDirectMusicSegment* segment, IDirectMusicSegmentState* state) override;
    HRESULT CloseDown() override;

    bool IsInitialised() const { return m_initialised; }
    bool HasAudio() const { return m_output != nullptr; }
    bool HasSoundFont() const { return m_synth.IsOpen(); }

    // Segments downloaded here, so that closing down can free their sound;
    // a segment forgotten while it plays as the music stops.
    void Remember(DirectMusicSegment* segment);
    void Forget(DirectMusicSegment* segment);
    // Audio paths return their channels when they go.
    void FreeChannel(int channel);
    // The bytes decoded for the sound output; null without one, or when
    // they cannot be decoded.
    std::unique_ptr<SoundOutput::Chunk> Decode(const std::vector<uint8_t>& bytes);

  private:
    bool OpenAudio();
    void StartMixBus();
    void StopMixBus();
    void MarkMusic(const DirectMusicSegment* segment);
    void LoadSoundFont();
    int ClaimChannel();
    int FreeEffectChannel() const;
    HRESULT StartPrimary(DirectMusicSegment* segment, IDirectMusicSegmentState** state);
    HRESULT StartSecondary(DirectMusicSegment* segment, int channel, IDirectMusicSegmentState** state);
    void HaltMusic();
    void HaltChannel(int channel);
    bool Sounding(const DirectMusicSegmentState* state) const;
    bool Matches(const DirectMusicSegmentState* playing, IDirectMusicSegment* segment,
                 IDirectMusicSegmentState* state) const;

    bool m_initialised = false;
    bool m_paced = false;  // headless with a sound device: the clock follows the audio
    MixBus m_bus{SAMPLE_RATE, MIXER_CHANNELS, MUSIC_CHANNEL};
    std::unique_ptr<SoundOutput> m_output;  // null without a sound device
    FILE* m_musicMarks = nullptr;           // where each piece starts in the mix, for measuring it
    MidiSynth m_synth;                      // reads the soundfont once, plays every MIDI piece
    ComRef<DirectSound3DListener> m_listener;
    ComRef<DirectMusicAudioPath> m_defaultPath;
    ComRef<DirectMusicSegmentState> m_music;  // the start in the music slot (MIDI or WAV)
    std::vector<ComRef<DirectMusicSegmentState>> m_channelStates;  // the start on each channel
    std::vector<bool> m_channelOwned;                              // channels of audio paths
    std::vector<DirectMusicSegment*> m_downloaded;
};
