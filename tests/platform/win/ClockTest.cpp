// The virtual clock paced by the sound device: Sleep waits for the audio.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "win/PlatformClock.h"
#include "win/windows.h"

namespace {

class PacedClockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlatformUseVirtualClock(true);
        PlatformPaceVirtualClock(true);
    }
    void TearDown() override {
        PlatformPaceVirtualClock(false);
        PlatformUseVirtualClock(false);
    }
};

TEST_F(PacedClockTest, SleepWaitsUntilTheDeviceHasTakenThatMuchAudio) {
    std::atomic<bool> slept{false};
    std::thread game([&] {
        Sleep(20);
        slept = true;
    });
    PlatformAudioTaken(10000);  // half of it
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(slept);
    PlatformAudioTaken(20000);
    game.join();
    EXPECT_TRUE(slept);
}

TEST_F(PacedClockTest, AudioAheadOfTheGameLetsSleepReturnAtOnce) {
    PlatformAudioTaken(1000000);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) Sleep(10);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(PacedClockTest, ADeviceThatStopsEndsThePacingInsteadOfHangingTheGame) {
    Sleep(10);  // nothing taken: waits out the timeout, then runs unpaced
    const auto start = std::chrono::steady_clock::now();
    Sleep(10);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

TEST(UnpacedClockTest, SleepNeverWaitsForAudio) {
    PlatformUseVirtualClock(true);
    const DWORD before = timeGetTime();
    const auto start = std::chrono::steady_clock::now();
    Sleep(5000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(timeGetTime() - before, 5000u);
    PlatformUseVirtualClock(false);
}

}  // namespace
