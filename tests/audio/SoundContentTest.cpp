// The game's own sound files: every one the game plays exists, has the
// shape its use needs, and plays through the game's players.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PlatformConfig.h"
#include "TestSounds.h"
#include "audio/SoundBank.h"
#include "music/MidiFile.h"
#include "music/WaveFile.h"
#include "win/PlatformClock.h"
#include "win/windows.h"

namespace {

// Limits for one effect file. maxSeconds is inclusive, and loops is also what PlaySE gets as its
// repeat argument.
struct Effect {
    const char* name;
    double maxSeconds;
    bool loops;  // played with repeat: must join end to start without a seam
};

const Effect EFFECTS[] = {
    {"pause.wav", 0.6, false},   {"shot.wav", 0.1, false},   {"chip.wav", 0.2, false},
    {"bomb.wav", 2.5, false},    {"bonus.wav", 1.0, false},  {"start.wav", 2.0, false},
    {"thunder.wav", 4.0, false}, {"kasoku.wav", 2.0, false}, {"horn.wav", 4.0, true},
    {"voice.wav", 4.0, true},    {"jet.wav", 4.0, true},     {"blaster.wav", 0.6, false},
    {"close.wav", 1.5, false},   {"syakin.wav", 3.0, false},
};

// Limits for one music file, both inclusive.
struct Piece {
    const char* name;
    double minSeconds;
    double maxSeconds;
};

const Piece PIECES[] = {
    {"title.mid", 60, 120},  {"stage1.mid", 60, 120}, {"stage2.mid", 60, 120}, {"boss.mid", 60, 120},
    {"stage3.mid", 60, 120}, {"clear.mid", 8, 30},    {"gameover.mid", 8, 30},
};

// A file that can't be opened gives an empty vector instead of failing here; the callers assert
// that the bytes parse.
std::vector<uint8_t> ReadSound(const std::string& name) {
    std::ifstream in(std::string(ZD_SOURCE_DIR) + "/data/sound/" + name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Joins each low and high byte into a signed 16-bit sample: the bytes 0x00 0x80 give 32768, which
// the cast turns into -32768. An odd last byte is left out. The wave must have been parsed from
// these same bytes, as its offset and size are used to index them.
std::vector<int> Samples(const std::vector<uint8_t>& bytes, const WaveFile& wave) {
    std::vector<int> out;
    for (size_t i = 0; i + 1 < wave.DataSize(); i += 2) {
        const uint8_t* p = bytes.data() + wave.DataOffset() + i;
        out.push_back(static_cast<int16_t>(p[0] | (p[1] << 8)));
    }
    return out;
}

// Largest jump between neighbouring samples within from up to, but not including, to. The end must
// not exceed the sample count; a range of fewer than two samples gives 0.
int LargestStep(const std::vector<int>& s, size_t from, size_t to) {
    int largest = 0;
    for (size_t i = from; i + 1 < to; ++i) largest = std::max(largest, std::abs(s[i + 1] - s[i]));
    return largest;
}

TEST(SoundContentTest, EffectsAreCleanPcmOfTheRightLength) {
    for (const Effect& effect : EFFECTS) {
        SCOPED_TRACE(effect.name);
        std::vector<uint8_t> bytes = ReadSound(effect.name);
        WaveFile wave;
        ASSERT_TRUE(wave.Parse(bytes.data(), bytes.size()));
        EXPECT_EQ(wave.BitsPerSample(), 16);
        EXPECT_EQ(wave.Channels(), 1);
        EXPECT_TRUE(wave.SampleRate() == 22050 || wave.SampleRate() == 44100);
        EXPECT_GT(wave.Seconds(), 0.05);
        EXPECT_LE(wave.Seconds(), effect.maxSeconds);

        std::vector<int> s = Samples(bytes, wave);
        double sum = 0;
        int peak = 0;
        for (int x : s) {
            sum += static_cast<double>(x) * x;
            peak = std::max(peak, std::abs(x));
        }
        // Decibels relative to full scale, 32768: a peak of 16384 is about -6 dB. The limits below
        // allow peaks from about 4125 (-18 dB) to 26029 (-2 dB) and need an RMS above about 823
        // (-32 dB).
        double rmsDb = 20 * std::log10(std::sqrt(sum / s.size()) / 32768);
        double peakDb = 20 * std::log10(peak / 32768.0);
        EXPECT_LE(peakDb, -2.0) << "headroom for the music under it";
        EXPECT_GE(peakDb, -18.0) << "loud enough to be heard over the music";
        EXPECT_GT(rmsDb, -32.0);
        if (effect.loops) {
            // The step from the last sample back to the first is no larger
            // than the steps the sound takes on either side of it.
            int around = std::max(LargestStep(s, 0, 200), LargestStep(s, s.size() - 200, s.size()));
            // The allowance of 64 keeps very quiet ends from failing over tiny differences. If the
            // largest step near the ends is 500, the join may jump by up to 564.
            EXPECT_LE(std::abs(s.front() - s.back()), around + 64);
        } else {
            EXPECT_LT(std::abs(s.front()), 64) << "starts without a click";
            EXPECT_LT(std::abs(s.back()), 64) << "ends without a click";
        }
    }
}

TEST(SoundContentTest, PiecesAreFullArrangementsOfTheRightLength) {
    for (const Piece& piece : PIECES) {
        SCOPED_TRACE(piece.name);
        std::vector<uint8_t> bytes = ReadSound(piece.name);
        MidiFile midi;
        ASSERT_TRUE(midi.Parse(bytes.data(), bytes.size()));
        EXPECT_GE(midi.LengthSeconds(), piece.minSeconds);
        EXPECT_LE(midi.LengthSeconds(), piece.maxSeconds);
        // Division is the ticks in a quarter note, so four of them make a 4/4 bar: at 480 a bar
        // has 1920 ticks, and 61440 ticks are exactly 32 bars.
        EXPECT_EQ(midi.LengthTicks() % (4 * midi.Division()), 0u) << "loops on a bar line";
        // Channels count from 0 here, so 9 is General MIDI's percussion channel 10. It is left out
        // of the voices below.
        EXPECT_GT(midi.NoteOns(9), 0) << "drums";
        int voices = 0;
        for (int channel = 0; channel < 16; ++channel)
            if (channel != 9 && midi.NoteOns(channel) > 0) ++voices;
        EXPECT_GE(voices, 3) << "melody, harmony and bass";
    }
}

// Every file through the bank, as the game plays it.
TEST(SoundContentTest, EveryFilePlaysThroughTheGamesPlayers) {
    testsounds::UseDummyAudioUnlessSet();
    GetPlatformConfig().headless = true;
    GetPlatformConfig().dataRoot = ZD_SOURCE_DIR;
    PlatformUseVirtualClock(true);
    testing::internal::CaptureStderr();
    ASSERT_EQ(InitSound(), 1);
    for (const Effect& effect : EFFECTS) {
        std::string path = std::string(".\\data\\sound\\") + effect.name;
        int channel = PlaySE(path.c_str(), effect.loops);
        EXPECT_GE(channel, 1) << effect.name;
        // Stopping each effect keeps the repeating ones from sounding on under the music. After a
        // failed play the channel is -1, which StopSE accepts.
        StopSE(channel);
    }
    for (const Piece& piece : PIECES) {
        std::string path = std::string(".\\data\\sound\\") + piece.name;
        EXPECT_EQ(PlayBGM(path.c_str(), 1), 1) << piece.name;
        // Passes the 50 ms busy time, so that IsPlaying shows whether the piece really plays and
        // not just that it was loaded.
        Sleep(60);
        EXPECT_EQ(g_Sound[0].IsPlaying(), 1) << piece.name;
    }
    StopBGM();
    ExitSound();
    // Taken after ExitSound so that errors from closing the bank are included.
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("Error:"), std::string::npos) << errors;
    PlatformUseVirtualClock(false);
    GetPlatformConfig().dataRoot = ".";
}

}  // namespace
