// Plays through SDL's disk audio driver, which writes the mix to a file, and
// listens to what came out.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PlatformConfig.h"
#include "TestSounds.h"
#include "audio/SoundBank.h"

namespace {

namespace fs = std::filesystem;

// Energy (the sum of squared samples) does not depend on how much silence
// the file holds around the sound, which varies with the machine's load.
struct Loudness {
    double energy = 0.0;
    int peak = 0;
    size_t samples = 0;
};

Loudness Measure(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Loudness loudness;
    loudness.samples = bytes.size() / 2;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t sample =
            static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        loudness.energy += static_cast<double>(sample) * sample;
        loudness.peak = std::max(loudness.peak, std::abs(static_cast<int>(sample)));
    }
    return loudness;
}

enum class Play { EFFECT, MUSIC, NINETEEN_EFFECTS };

// In a fresh process: the disk driver, the sounds of `play` for a second,
// and the bank closed as the program ends. Returns what the file holds.
Loudness PlayToDisk(Play play) {
    fs::path root = testsounds::ScratchFolderSharedWithChild("ZD_TEST_DISK_FOLDER");
    fs::create_directories(root / "data" / "sound");
    testsounds::WriteFile((root / "data" / "sound" / "tone.wav").string(), testsounds::Wav(400, 0.5));
    testsounds::WriteFile((root / "data" / "sound" / "chord.mid").string(), testsounds::Midi(4));
    fs::path output = root / "out.raw";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "disk", 1);
            setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
            GetPlatformConfig().headless = true;
            GetPlatformConfig().dataRoot = root.string();
            bool ok = InitSound() == 1;
            if (play == Play::MUSIC) ok = ok && PlayBGM(".\\data\\sound\\chord.mid", 0) == 1;
            for (int i = 0; i < (play == Play::NINETEEN_EFFECTS ? 19 : play == Play::EFFECT ? 1 : 0); ++i)
                ok = ok && PlaySE(".\\data\\sound\\tone.wav", 0) > 0;
            SDL_Delay(1000);
            exit(ok && ExitSound() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    Loudness loudness = Measure(output);
    fs::remove_all(root);
    unsetenv("ZD_TEST_DISK_FOLDER");
    return loudness;
}

TEST(SoundOutputTest, AnEffectIsHeard) {
    Loudness loudness = PlayToDisk(Play::EFFECT);
    ASSERT_GT(loudness.samples, 44100u);  // about a second of stereo
    // A 0.4 s sine at half scale, on both channels at 44,100 Hz.
    const double expected = 0.4 * 44100 * 2 * (16383.0 * 16383.0 / 2);
    EXPECT_NEAR(loudness.energy, expected, expected * 0.15);
    EXPECT_NEAR(loudness.peak, 16383, 600);
}

TEST(SoundOutputTest, MidiMusicIsSynthesized) {
    Loudness loudness = PlayToDisk(Play::MUSIC);
    ASSERT_GT(loudness.samples, 44100u);
    EXPECT_GT(loudness.energy, 44100 * 2 * 300.0 * 300.0);  // at least a second at an RMS of 300
    EXPECT_GT(loudness.peak, 3000);
    EXPECT_LT(loudness.peak, 32767);
}

// Nineteen half-scale sines in step add up to nine and a half times full
// scale; the limiter brings them to its ceiling, just under full scale.
TEST(SoundOutputTest, NineteenEffectsAtOnceStayUnderFullScale) {
    Loudness loudness = PlayToDisk(Play::NINETEEN_EFFECTS);
    ASSERT_GT(loudness.samples, 44100u);
    EXPECT_LE(loudness.peak, 29164) << "the limiter's ceiling, 1 dB under full scale";
    EXPECT_GT(loudness.peak, 25000) << "limited, not silenced";
}

}  // namespace
