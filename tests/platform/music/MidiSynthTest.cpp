// The synthesizer on SDL's audio driver (dummy unless set) with a system
// soundfont: which channels hold an instrument, and so its samples.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSounds.h"
#include "music/MidiSynth.h"
#include "music/MixBus.h"
#include "music/SoundFontSearch.h"
#include "music/SoundOutput.h"

namespace {

const int RATE = 44100;
const int CHANNELS = 8;

// One format 0 track of half a second at 120 bpm; `events` at its start.
std::vector<uint8_t> Piece(const std::vector<uint8_t>& events) {
    std::vector<uint8_t> track = events;
    track.insert(track.end(), {0x83, 0x60, 0xFF, 0x2F, 0x00});  // 480 ticks later, the end
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    testsounds::PutBig32(out, static_cast<uint32_t>(track.size()));
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

class MidiSynthTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testsounds::UseDummyAudioUnlessSet();
        std::vector<std::string> unreadable;
        m_font = SoundFontSearch::Find(
            "", nullptr, SoundFontSearch::SystemPaths(MidiSynth::DefaultSoundFont()), unreadable);
        if (m_font.empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
        m_output = SoundOutput::Open(RATE, std::vector<int>(CHANNELS, 100), m_bus);
        ASSERT_TRUE(m_output);
        ASSERT_TRUE(m_synth.Open(m_font, RATE, *m_output));
    }
    void TearDown() override {
        m_synth.Close();
        m_output.reset();
    }

    std::vector<bool> Instruments() const {
        std::vector<bool> held;
        for (int channel = 0; channel < 16; ++channel) held.push_back(m_synth.HasInstrument(channel));
        return held;
    }
    // The instruments once the mixer has rendered the piece's start, which
    // the dummy driver may take a while to ask for.
    std::vector<bool> InstrumentsOnceStarted(const std::vector<bool>& expected) const {
        const Uint32 start = SDL_GetTicks();
        while (Instruments() != expected && SDL_GetTicks() - start < 2000) SDL_Delay(10);
        return Instruments();
    }

    std::string m_font;
    MixBus m_bus{RATE, CHANNELS, 0};
    std::unique_ptr<SoundOutput> m_output;
    MidiSynth m_synth;
};

// Channel 0 plays on the instrument it is given, 1 picks its own, 9 plays
// drums; the rest play nothing. Every start of the piece, the first, the
// repeats after the synthesizer's reset, and the next piece's, keeps only
// what is played.
TEST_F(MidiSynthTest, OnlyTheInstrumentsThatPlayAreHeld) {
    std::vector<bool> playing(16, false);
    playing[0] = playing[1] = playing[9] = true;
    ASSERT_TRUE(m_synth.Play(
        Piece({0x00, 0x90, 60, 100, 0x00, 0xC1, 40, 0x00, 0x91, 64, 100, 0x00, 0x99, 36, 100}), -1));
    EXPECT_EQ(InstrumentsOnceStarted(playing), playing);
    SDL_Delay(1300);  // two repeats
    EXPECT_TRUE(m_synth.IsPlaying());
    EXPECT_EQ(Instruments(), playing);

    ASSERT_TRUE(m_synth.Play(Piece({0x00, 0xC3, 40, 0x00, 0x93, 64, 100}), 0));
    std::vector<bool> next(16, false);
    next[3] = true;
    EXPECT_EQ(InstrumentsOnceStarted(next), next);
}

}  // namespace
