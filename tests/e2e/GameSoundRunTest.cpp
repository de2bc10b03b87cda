// The whole game, headless, through SDL's disk audio driver: the opening's
// effects and then the title music must come out of the mixer, at the
// game's pace.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestSounds.h"

namespace {

namespace fs = std::filesystem;

// RMS of each half second of 44,100 Hz 16-bit stereo.
std::vector<double> HalfSecondLevels(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t window = 44100;  // samples: half a second of both channels
    std::vector<double> levels;
    for (size_t start = 0; start + window * 2 <= bytes.size(); start += window * 2) {
        double sum = 0;
        for (size_t i = start; i < start + window * 2; i += 2) {
            int16_t sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                                  (static_cast<uint8_t>(bytes[i + 1]) << 8));
            sum += static_cast<double>(sample) * sample;
        }
        levels.push_back(std::sqrt(sum / window));
    }
    return levels;
}

TEST(GameSoundRunTest, TheOpeningAndTheTitleAreHeard) {
    fs::path folder = testsounds::ScratchFolder();
    fs::path output = folder / "game.raw";
    fs::path errors = folder / "errors.txt";
    // Title frame 1 is game frame 1128; the title music plays from there to the end.
    std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + output.string() + "' '" + ZD_EXE +
                          "' --headless --seed 1 --frames 1260 2>'" + errors.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream errorFile(errors);
    std::string errorText((std::istreambuf_iterator<char>(errorFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(errorText.find("CDMusic"), std::string::npos) << errorText;

    std::vector<double> levels = HalfSecondLevels(output);
    ASSERT_GE(levels.size(), 4u);
    // The game's clock follows the device: the mix holds at least the 21 s
    // the game played (the device also runs while the game starts and stops).
    const double seconds = levels.size() / 2.0;
    EXPECT_GE(seconds, 1260 / 60.0 - 0.5);
    EXPECT_LE(seconds, 1260 / 60.0 + 15.0);
    double loudest = 0;
    for (double level : levels) loudest = std::max(loudest, level);
    EXPECT_GT(loudest, 2000) << "the opening's horn, blasters and jet";
    EXPECT_GT(levels.back(), 300) << "the title music at the end of the run";
    EXPECT_LT(loudest, 20000) << "no overload";
    fs::remove_all(folder);
}

}  // namespace
