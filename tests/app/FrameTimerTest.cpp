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
        NotePresentation(false, 0);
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

// The wait is slept up to about a millisecond before the frame's time and
// only that last part is spun.
TEST_F(FrameTimerTest, SleepsMostOfTheWaitAndSpinsOnlyTheLastMillisecond) {
    ASSERT_EQ(InitTimer(), 1);
    EXPECT_LE(SpinMarginUs(), 1001);  // the virtual clock sleeps exactly
    FirstFrame();
    for (int workMs : {0, 5, 15}) {
        Sleep(static_cast<DWORD>(workMs));
        ASSERT_EQ(WaitFrame(INTERVAL), 1);
        const FrameWait& wait = LastFrameWait();
        EXPECT_LE(wait.spunUs, SpinMarginUs()) << workMs;
        EXPECT_NEAR(static_cast<double>(wait.sleptUs + wait.spunUs), INTERVAL - workMs * 1000, 2) << workMs;
        EXPECT_NEAR(g_FrameRate, 1e6 / INTERVAL, 0.01) << workMs;
    }
}

// Where presenting waits for the display, the wait is slack, not work; a
// display that waited paces the frame and the timer lets it start up to
// the rate of a 60.5 Hz display; one that did not wait gets the interval.
TEST_F(FrameTimerTest, ADisplayThatWaitsPacesTheFramesAndItsWaitIsSlack) {
    struct Case {
        const char* name;
        bool paces;
        int64_t presentWaitUs;
        DWORD elapsedMs;
        int64_t slack;
        int64_t waitedUs;
    };
    const Case cases[] = {
        {"display waited", true, 11000, 16, INTERVAL - (16000 - 11000), 529},
        {"display did not wait", true, 500, 16, INTERVAL - (16000 - 500), 667},
        {"no vsync", false, 11000, 16, INTERVAL - 16000, 667},
        {"display waited, late", true, 11000, 17, INTERVAL - (17000 - 11000), 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(InitTimer(), 1);
        FirstFrame();
        NotePresentation(c.paces, c.presentWaitUs);
        Sleep(c.elapsedMs);
        ASSERT_EQ(WaitFrame(INTERVAL), 1);
        EXPECT_NEAR(static_cast<double>(g_FrameSlack), static_cast<double>(c.slack), 2) << c.name;
        const FrameWait& wait = LastFrameWait();
        EXPECT_NEAR(static_cast<double>(wait.sleptUs + wait.spunUs), static_cast<double>(c.waitedUs), 2)
            << c.name;
    }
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

// The first frame measures from 0: on the nanosecond counter that is the time since the machine
// started, which after about two and a half hours no longer fits a plain count x 1000000.
TEST(CountsToMicrosecondsTest, IsExactWithoutOverflowForAnyCount) {
    struct Case {
        int64_t counts, frequency, microseconds;
    };
    const Case cases[] = {
        {16667000, 1000000000, 16667},              // a frame on the nanosecond counter
        {9300000000000, 1000000000, 9300000000},    // 2 h 35 min since start
        {86400000000000, 1000000000, 86400000000},  // a day
        {999, 1000000000, 0},                       // rounds down as a plain division does
        {16667, 1000000, 16667},                    // the virtual clock counts microseconds
    };
    for (const Case& c : cases) EXPECT_EQ(CountsToMicroseconds(c.counts, c.frequency), c.microseconds);
}

TEST_F(FrameTimerTest, NegativeIntervalReturnsAtOnce) {
    ASSERT_EQ(InitTimer(), 1);
    EXPECT_EQ(WaitFrame(-1), 0);
    EXPECT_EQ(g_FrameInterval, -1);
}

}  // namespace
