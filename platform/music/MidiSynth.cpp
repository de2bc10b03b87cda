#include "music/MidiSynth.h"

#include <fluidsynth.h>

#include <climits>

#include "PlatformConfig.h"
#include "music/MidiFile.h"
#include "music/SoundOutput.h"

namespace {

// The loudness the music had when each piece had a synthesizer of its own;
// the player's music volume scales it.
const double GAIN = 1.2;
const int BYTES_PER_FRAME = 4;  // 16-bit stereo

}  // namespace

MidiSynth::~MidiSynth() { Close(); }

std::string MidiSynth::DefaultSoundFont() {
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings) return "";
    char* path = nullptr;
    std::string found;
    if (fluid_settings_dupstr(settings, "synth.default-soundfont", &path) == FLUID_OK && path) found = path;
    fluid_free(path);
    delete_fluid_settings(settings);
    return found;
}

bool MidiSynth::Open(const std::string& soundFontPath, int sampleRate, SoundOutput& output) {
    Close();
    m_settings = new_fluid_settings();
    if (!m_settings) return false;
    fluid_settings_setnum(m_settings, "synth.sample-rate", sampleRate);
    fluid_settings_setnum(m_settings, "synth.gain", GAIN * GetPlatformConfig().musicVolume / 100.0);
    fluid_settings_setint(m_settings, "player.reset-synth", 1);  // each piece starts on a silent synthesizer
    // Only the samples of the instruments a piece plays are held in memory,
    // not the whole soundfont (the usual General MIDI one is 140 MB).
    fluid_settings_setint(m_settings, "synth.dynamic-sample-loading", 1);
    m_synth = new_fluid_synth(m_settings);
    if (!m_synth || fluid_synth_sfload(m_synth, soundFontPath.c_str(), 1) == FLUID_FAILED) {
        Close();
        return false;
    }
    m_output = &output;
    m_output->SetMusic(Render, this);
    return true;
}

void MidiSynth::Close() {
    if (m_synth) {
        m_output->SetMusic(nullptr, nullptr);  // returns once the output no longer renders here
        DeletePlayer();
        delete_fluid_synth(m_synth);
    }
    if (m_settings) delete_fluid_settings(m_settings);
    m_output = nullptr;
    m_synth = nullptr;
    m_settings = nullptr;
}

bool MidiSynth::Play(const std::vector<uint8_t>& midiFile, int loops) {
    if (!m_synth) return false;
    DeletePlayer();
    fluid_player_t* player = new_fluid_player(m_synth);
    if (!player) return false;
    MidiFile parsed;
    m_freeAtStart = parsed.Parse(midiFile.data(), midiFile.size()) ? parsed.ChannelsPickingTheirOwn() : 0;
    m_lastTick = INT_MAX;
    fluid_player_set_playback_callback(player, PlayEvent, this);
    fluid_player_set_tick_callback(player, PassTick, this);
    if (fluid_player_add_mem(player, midiFile.data(), midiFile.size()) != FLUID_OK ||
        fluid_player_set_loop(player, loops < 0 ? -1 : loops + 1) != FLUID_OK ||
        fluid_player_play(player) != FLUID_OK) {
        delete_fluid_player(player);
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_player = player;
    return true;
}

void MidiSynth::Stop() { DeletePlayer(); }

bool MidiSynth::IsPlaying() const {
    return m_player && fluid_player_get_status(m_player) == FLUID_PLAYER_PLAYING;
}

// Asked between renderings, never halfway through a start of the piece.
bool MidiSynth::HasInstrument(int channel) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_synth && fluid_synth_get_channel_preset(m_synth, channel) != nullptr;
}

// On the output's thread. Each start of the piece, the first or a repeat,
// finds the instruments of the synthesizer's reset (a piano on every channel)
// or of the piece before: the channels that pick their own or play nothing
// let theirs go, so that no samples are held for notes never played.
int MidiSynth::PlayEvent(void* synth, fluid_midi_event_t* event) {
    auto* self = static_cast<MidiSynth*>(synth);
    const int tick = fluid_player_get_current_tick(self->m_player);
    if (tick < self->m_lastTick)
        for (int channel = 0; channel < 16; ++channel)
            if (self->m_freeAtStart & (1u << channel)) fluid_synth_unset_program(self->m_synth, channel);
    self->m_lastTick = tick;
    return fluid_synth_handle_midi_event(self->m_synth, event);
}

// The piece's clock also runs on where no event is, to the end of each pass.
int MidiSynth::PassTick(void* synth, int tick) {
    static_cast<MidiSynth*>(synth)->m_lastTick = tick;
    return FLUID_OK;
}

// Runs on the output's thread, before the effect channels are mixed in.
void MidiSynth::Render(void* synth, uint8_t* stream, int bytes) {
    auto* self = static_cast<MidiSynth*>(synth);
    std::lock_guard<std::mutex> lock(self->m_mutex);
    if (!self->m_player) return;
    fluid_synth_write_s16(self->m_synth, bytes / BYTES_PER_FRAME, stream, 0, 2, stream, 1, 2);
}

// Once the output has seen the player gone, nothing is rendered any more; the
// notes the player left are cut, so that none of them sounds into the next
// piece, which also finds the controllers reset (player.reset-synth).
void MidiSynth::DeletePlayer() {
    fluid_player_t* player = m_player;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_player = nullptr;
    }
    if (!player) return;
    delete_fluid_player(player);
    fluid_synth_all_sounds_off(m_synth, -1);
}
