// The synthesizer the MIDI music plays on: one FluidSynth instance that reads
// the soundfont once and renders into the sound output's music stream. A new piece
// only needs a new MIDI player on that synthesizer, so changing the music
// costs no more than parsing the file.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class SoundOutput;

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;
typedef struct _fluid_midi_event_t fluid_midi_event_t;

class MidiSynth {
  public:
    MidiSynth() = default;
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // The soundfont FluidSynth itself is set to use by default (its synth.default-soundfont, as
    // its build or packager chose it); empty when it names none.
    static std::string DefaultSoundFont();

    // Loads the soundfont for 16-bit stereo at sampleRate and takes over the
    // output's music stream. False when the soundfont cannot be used.
    bool Open(const std::string& soundFontPath, int sampleRate, SoundOutput& output);
    // Gives the music stream back and frees the synthesizer.
    void Close();
    bool IsOpen() const { return m_synth != nullptr; }

    // Starts the Standard MIDI File from its beginning in place of the
    // current piece; loops: plays after the first, -1 without end.
    bool Play(const std::vector<uint8_t>& midiFile, int loops);
    void Stop();
    // True until the piece has played to its end or was stopped.
    bool IsPlaying() const;
    // Whether the channel has an instrument, and so its samples held.
    bool HasInstrument(int channel) const;

  private:
    static void Render(void* synth, uint8_t* stream, int bytes);
    static int PlayEvent(void* synth, fluid_midi_event_t* event);
    static int PassTick(void* synth, int tick);
    void DeletePlayer();

    SoundOutput* m_output = nullptr;  // rendered into while open
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    fluid_player_t* m_player = nullptr;  // changed on the game's thread, read by the output's under m_mutex
    mutable std::mutex m_mutex;
    // Of the piece playing, on the output's thread: the channels that need no
    // instrument at each start of it, and the tick it has reached.
    uint16_t m_freeAtStart = 0;
    int m_lastTick = 0;
};
