#include <gtest/gtest.h>

#include "app/FrameTimer.h"
#include "win/PlatformClock.h"
#include "win/windows.h"

namespace {

const int INTERVAL = 16667;

// The virtual clock: 1 µs per counter read, Sleep adds exactly its time.
class FrameTimerTest : public ::testing::Test {
  protected:
    void SetUp() override { PlatformUseVirtualClock(true); }
    void TearDown() override {
        ExitTimer();
        PlatformUseVirtualClock(false);
        PlatformSetPerformanceCounterPresent(true);
        PlatformSetTimerPeriodsAvailable(true);
    }
    // Runs the first frame (stamp 0, so it never waits) and returns its rate.
    static float FirstFrame() {
        EXPECT_EQ(WaitFrame(INTERVAL), 1);
        return g_FrameRate;
    }
};

TEST_F(FrameTimerTest, CounterPathWaitsOutTheIntervalAndMeasuresTheSlack) {
    ASSERT_EQ(InitTimer(), 1);
    EXPECT_LT(FirstFrame(), 1.0f);  // measured from stamp 0: a very low rate
    EXPECT_LT(g_FrameSlack, 0);

    Sleep(5);  // the frame's work
    const DWORD before = timeGetTime();
    ASSERT_EQ(WaitFrame(INTERVAL), 1);
    EXPECT_NEAR(static_cast<double>(g_FrameSlack), INTERVAL - 5000, 2);
    EXPECT_EQ(g_FrameInterval, INTERVAL);
    EXPECT_NEAR(g_FrameRate, 1e6 / INTERVAL, 0.01);
    EXPECT_NEAR(static_cast<double>(timeGetTime() - before), 16 - 5, 1);  // waited out the rest
}

TEST_F(FrameTimerTest, ALateFrameDoesNotWaitAndTheNextCountsFromItsEnd) {
    ASSERT_EQ(InitTimer(), 1);
    FirstFrame();
    Sleep(20);
    const DWORD before = timeGetTime();
    ASSERT_EQ(WaitFrame(INTERVAL), 1);
    EXPECT_EQ(timeGetTime(), before);
    EXPECT_NEAR(static_cast<double>(g_FrameSlack), INTERVAL - 20000, 2);
    EXPECT_NEAR(g_FrameRate, 1e6 / 20000, 0.01);

    Sleep(2);
    ASSERT_EQ(WaitFrame(INTERVAL), 1);
    EXPECT_NEAR(static_cast<double>(g_FrameSlack), INTERVAL - 2000, 2);
}

TEST_F(FrameTimerTest, MultimediaTimerPathSleepsInMillisecondsWithoutSlack) {
    PlatformSetPerformanceCounterPresent(false);
    ASSERT_EQ(InitTimer(), 1);
    FirstFrame();
    g_FrameSlack = 1234;
    Sleep(5);
    const DWORD before = timeGetTime();
    ASSERT_EQ(WaitFrame(INTERVAL), 1);
    EXPECT_EQ(timeGetTime() - before, 16u - 5u);
    EXPECT_FLOAT_EQ(g_FrameRate, 1000.0f / 16.0f);
    EXPECT_EQ(g_FrameSlack, 1234);  // not measured on this path
}

TEST_F(FrameTimerTest, WithoutAnyTimerFramesRunUnpaced) {
    PlatformSetPerformanceCounterPresent(false);
    PlatformSetTimerPeriodsAvailable(false);
    EXPECT_EQ(InitTimer(), 0);
    const DWORD before = timeGetTime();
    EXPECT_EQ(WaitFrame(INTERVAL), 0);
    EXPECT_EQ(timeGetTime(), before);
    EXPECT_EQ(g_FrameInterval, INTERVAL);
}

TEST_F(FrameTimerTest, NegativeIntervalReturnsAtOnce) {
    ASSERT_EQ(InitTimer(), 1);
    EXPECT_EQ(WaitFrame(-1), 0);
    EXPECT_EQ(g_FrameInterval, -1);
}

}  // namespace
