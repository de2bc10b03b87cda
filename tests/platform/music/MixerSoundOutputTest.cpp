#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstring>

#include "TestSounds.h"
#include "music/MixBus.h"
#include "music/SoundOutput.h"

namespace {

const int RATE = 44100;

// A 22,050 Hz mono sound is converted to the device's 44,100 Hz stereo: the
// decoded sound keeps the converted samples, exactly the mixer's own, and no
// more memory than they fill.
TEST(MixerSoundOutputTest, ADecodedSoundHoldsOnlyItsConvertedSamples) {
    testsounds::UseDummyAudioUnlessSet();
    MixBus bus(RATE, 1, -1);
    std::unique_ptr<SoundOutput> output = SoundOutput::Open(RATE, {100}, bus);
    ASSERT_TRUE(output);
    const std::vector<uint8_t> wav = testsounds::Wav(1000);
    std::unique_ptr<SoundOutput::Chunk> chunk = output->Decode(wav);
    ASSERT_TRUE(chunk);
    ASSERT_TRUE(output->Play(0, *chunk, 0));
    const Mix_Chunk* decoded = Mix_GetChunk(0);
    output->Halt(0);

    Mix_Chunk* mixers = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    ASSERT_TRUE(mixers);
    ASSERT_EQ(decoded->alen, 22050u * 2 * 2 * 2);
    ASSERT_EQ(decoded->alen, mixers->alen);
    EXPECT_EQ(memcmp(decoded->abuf, mixers->abuf, decoded->alen), 0);
    EXPECT_GT(malloc_usable_size(mixers->abuf), 2 * mixers->alen);  // what the conversion leaves
    EXPECT_LE(malloc_usable_size(decoded->abuf), decoded->alen + 4096);
    Mix_FreeChunk(mixers);
}

}  // namespace
