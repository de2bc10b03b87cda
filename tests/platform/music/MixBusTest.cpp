// The mix bus and its limiter, fed synthetic buffers: what comes out stays
// under full scale, moves without jumps, and is untouched when quiet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "music/MixBus.h"

namespace {

const int RATE = 44100;
const int CHANNELS = 32;
const int MUSIC = 0;
const int BUFFER = 1024 * 2;  // samples of one mixer buffer, stereo
const double PI = 3.14159265358979323846;

// A sine at `level` of full scale on both sides, from sample `start`.
std::vector<int16_t> Tone(double frequency, int start, int count, double level) {
    std::vector<int16_t> out(count);
    for (int i = 0; i < count; i += 2) {
        const double t = (start + i) / 2 / static_cast<double>(RATE);
        const auto value =
            static_cast<int16_t>(std::lround(level * 32767.0 * std::sin(2 * PI * frequency * t)));
        out[i] = out[i + 1] = value;
    }
    return out;
}

// Nineteen effects at full scale over full-scale music for half a second,
// then the music alone at a quarter of full scale: the gain the limiter
// applies to each frame, and what comes out.
struct Overload {
    std::vector<float> gains;
    std::vector<int16_t> out;
};

const int LOUD_FRAMES = RATE / 2;

Overload RunOverload() {
    MixLimiter limiter(RATE);
    Overload run;
    for (int frame = 0; frame < RATE * 3 / 2; ++frame) {
        const double t = frame / static_cast<double>(RATE);
        double sum = 0.25 * std::sin(2 * PI * 110.0 * t);
        if (frame < LOUD_FRAMES) {
            sum = std::sin(2 * PI * 110.0 * t);
            for (int channel = 1; channel <= 19; ++channel)
                sum += std::sin(2 * PI * (200.0 + 37.0 * channel) * t);
        }
        const float in[2] = {static_cast<float>(sum), static_cast<float>(sum)};
        int16_t out[2];
        limiter.Process(in, out, 1);
        run.gains.push_back(limiter.Gain());
        run.out.push_back(out[0]);
    }
    return run;
}

int Peak(const std::vector<int16_t>& samples, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

TEST(MixBusTest, NineteenFullScaleEffectsOverTheMusicStayUnderFullScale) {
    Overload run = RunOverload();
    const int ceiling = static_cast<int>(MixLimiter::CEILING * 32768.0f) + 1;
    EXPECT_LE(Peak(run.out, 0, run.out.size()), ceiling);
    EXPECT_GT(Peak(run.out, 0, LOUD_FRAMES), ceiling * 9 / 10) << "brought down to the ceiling, not muted";
}

TEST(MixBusTest, TheGainRampsWithoutJumpsAndIsBackToUnityWithinAFractionOfASecond) {
    Overload run = RunOverload();
    const int lookAhead = MixLimiter(RATE).LatencyFrames();
    float largestStep = 0.0f;
    for (size_t i = 1; i < run.gains.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(run.gains[i] - run.gains[i - 1]));
    EXPECT_LE(largestStep, 1.0f / lookAhead + 1e-6f) << "a straight ramp over the look-ahead at the steepest";
    EXPECT_LT(*std::min_element(run.gains.begin(), run.gains.end()), 0.1f);
    // The overload leaves the delay line a look-ahead after it ends; 0.3 s
    // later the music comes out at its own level.
    const size_t settled = LOUD_FRAMES + lookAhead + static_cast<size_t>(0.3 * RATE);
    EXPECT_GT(run.gains[settled], 0.99f);
    const int quarter = static_cast<int>(0.25 * 32768);
    EXPECT_NEAR(Peak(run.out, settled, run.out.size()), quarter, quarter / 100);
}

TEST(MixBusTest, QuietSoundPassesUnchangedAfterTheLookAhead) {
    MixBus bus(RATE, CHANNELS, MUSIC);
    MixLimiter probe(RATE);
    const int latency = probe.LatencyFrames() * 2;
    std::vector<int16_t> in = Tone(440.0, 0, BUFFER, 0.5);
    std::vector<int16_t> stream(BUFFER, 0);
    bus.AddChannel(5, in.data(), BUFFER, 1.0f);
    bus.Finish(stream.data(), BUFFER);
    for (int i = latency; i < BUFFER; ++i) ASSERT_NEAR(stream[i], in[i - latency], 1) << i;
    for (int i = 0; i < latency; ++i) ASSERT_EQ(stream[i], 0) << i;
}

TEST(MixBusTest, PiecesOfOneChannelFollowEachOtherAndChannelsAdd) {
    MixBus bus(RATE, CHANNELS, MUSIC);
    const int latency = MixLimiter(RATE).LatencyFrames() * 2;
    std::vector<int16_t> constant(BUFFER / 2, 1000);
    // Channel 3 plays its chunk's end then its start again (a loop): two pieces.
    bus.AddChannel(3, constant.data(), BUFFER / 2, 1.0f);
    bus.AddChannel(3, constant.data(), BUFFER / 2, 0.5f);
    bus.AddChannel(4, constant.data(), BUFFER / 2, 1.0f);
    std::vector<int16_t> stream(BUFFER, 100);  // the music
    bus.Finish(stream.data(), BUFFER);
    EXPECT_EQ(stream[latency + 10], 2100);
    EXPECT_EQ(stream[BUFFER - 1], 600);
    EXPECT_EQ(bus.FramesMixed(), BUFFER / 2);
}

TEST(MixBusTest, SoloKeepsOnlyTheMusicOrOnlyTheEffects) {
    struct Case {
        const char* name;
        int expected;
    } cases[] = {{"music", 300}, {"effects", 1000}, {nullptr, 1300}, {"other", 1300}};
    for (const Case& c : cases) {
        MixBus bus(RATE, CHANNELS, MUSIC);
        bus.SetSolo(MixBus::SoloFromName(c.name));
        std::vector<int16_t> samples(BUFFER, 1000);
        std::vector<int16_t> wavMusic(BUFFER, 200);
        bus.AddChannel(7, samples.data(), BUFFER, 1.0f);
        bus.AddChannel(MUSIC, wavMusic.data(), BUFFER, 1.0f);  // a WAV played as the music
        std::vector<int16_t> stream(BUFFER, 100);
        bus.Finish(stream.data(), BUFFER);
        EXPECT_EQ(stream[BUFFER - 1], c.expected) << (c.name ? c.name : "none");
    }
}

}  // namespace
