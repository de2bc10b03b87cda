#include "app/FrameTimer.h"

#include <algorithm>

#include "win/PlatformClock.h"
#include "win/windows.h"

int64_t g_FrameInterval = 0;
int64_t g_FrameSlack = 0;
float g_FrameRate = 0.0f;

namespace {

constexpr UINT MAX_TIMER_PERIOD_MS = 999;
constexpr int64_t BASE_SPIN_US = 1000;  // what a precise sleep leaves to spin
constexpr int64_t MAX_SPIN_US = 10000;  // a sleep too coarse to trust further
constexpr int SLEEP_PROBES = 5;
// A display within half a hertz of 60 paces the frames; one that waited
// this long in a present is taken to be doing so.
constexpr int64_t PACED_MIN_INTERVAL_US = 16529;  // 1 / 60.5 Hz
constexpr int64_t DISPLAY_WAITED_US = 2000;

int64_t s_frequency = 0;
bool s_usePerformanceCounter = false;
bool s_timerReady = false;
UINT s_timerPeriod = 0;
int64_t s_lastCounterStamp = 0;  // the first frame's stamp is 0, so it never waits
DWORD s_lastMillisecondStamp = 0;
int64_t s_spinMarginUs = BASE_SPIN_US;
bool s_presentationPaces = false;
int64_t s_presentWaitUs = 0;
FrameWait s_lastWait;

int64_t ReadCounter() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

int64_t Microseconds(int64_t counts) { return CountsToMicroseconds(counts, s_frequency); }

// How far Sleep(1) overruns: the median of a few tries, so that a coarse
// sleep shows and a busy moment of the machine does not. The virtual clock
// sleeps exactly and is left untouched.
int64_t MeasureSleepOverrun() {
    if (PlatformUsesVirtualClock()) return 0;
    int64_t overruns[SLEEP_PROBES];
    for (int64_t& overrun : overruns) {
        const int64_t start = ReadCounter();
        Sleep(1);
        overrun = std::max<int64_t>(0, Microseconds(ReadCounter() - start) - 1000);
    }
    std::nth_element(overruns, overruns + SLEEP_PROBES / 2, overruns + SLEEP_PROBES);
    return overruns[SLEEP_PROBES / 2];
}

void WaitOnCounter(int64_t interval) {
    int64_t now = ReadCounter();
    int64_t elapsed = now - s_lastCounterStamp;
    const int64_t waitedForDisplay = s_presentationPaces ? s_presentWaitUs : 0;
    g_FrameSlack = interval - (Microseconds(elapsed) - waitedForDisplay);
    // A display that really waited has paced this frame already; the timer
    // then only stops one that does not wait from running faster than 60.5 Hz.
    const int64_t waitUs =
        s_presentationPaces && s_presentWaitUs >= DISPLAY_WAITED_US ? PACED_MIN_INTERVAL_US : interval;
    s_lastWait = FrameWait{};
    if (Microseconds(elapsed) < waitUs) {
        const int64_t target = waitUs * s_frequency / 1000000;
        const int64_t sleepStart = now;
        for (int64_t left = waitUs - Microseconds(elapsed); left > s_spinMarginUs;
             left = waitUs - Microseconds(elapsed)) {
            Sleep(static_cast<DWORD>(std::max<int64_t>(1, (left - s_spinMarginUs) / 1000)));
            now = ReadCounter();
            elapsed = now - s_lastCounterStamp;
        }
        const int64_t spinStart = now;
        while (elapsed <= target) {
            now = ReadCounter();
            elapsed = now - s_lastCounterStamp;
        }
        s_lastWait.sleptUs = Microseconds(spinStart - sleepStart);
        s_lastWait.spunUs = Microseconds(now - spinStart);
    }
    g_FrameRate = static_cast<float>(static_cast<double>(s_frequency) / static_cast<double>(elapsed));
    s_lastCounterStamp = now;
}

void WaitOnMultimediaTimer(int64_t interval) {
    DWORD now = timeGetTime();
    const DWORD start = now;
    const DWORD target = static_cast<DWORD>(interval / 1000);
    while (now - s_lastMillisecondStamp < target) {
        Sleep(1);
        now = timeGetTime();
    }
    s_lastWait = FrameWait{static_cast<int64_t>(now - start) * 1000, 0};
    g_FrameRate = static_cast<float>(1000.0 / static_cast<double>(now - s_lastMillisecondStamp));
    s_lastMillisecondStamp = now;
}

}  // namespace

int InitTimer() {
    s_timerReady = false;
    s_usePerformanceCounter = false;
    s_lastCounterStamp = 0;
    s_lastMillisecondStamp = 0;
    s_presentationPaces = false;
    s_presentWaitUs = 0;
    LARGE_INTEGER counter, frequency;
    if (QueryPerformanceCounter(&counter) && QueryPerformanceFrequency(&frequency) &&
        frequency.QuadPart > 0) {
        s_frequency = frequency.QuadPart;
        s_usePerformanceCounter = true;
        s_timerReady = true;
        s_spinMarginUs = std::min(MAX_SPIN_US, BASE_SPIN_US + MeasureSleepOverrun());
        return 1;
    }
    for (UINT period = 1; period <= MAX_TIMER_PERIOD_MS; ++period) {
        if (timeBeginPeriod(period) != TIMERR_NOERROR) continue;
        s_timerPeriod = period;
        s_timerReady = true;
        return 1;
    }
    return 0;
}

int ExitTimer() {
    if (s_timerReady && !s_usePerformanceCounter) timeEndPeriod(s_timerPeriod);
    s_timerReady = false;
    return 1;
}

int WaitFrame(int intervalMicroseconds) {
    g_FrameInterval = intervalMicroseconds;
    if (!s_timerReady || intervalMicroseconds < 0) return 0;
    if (s_usePerformanceCounter)
        WaitOnCounter(g_FrameInterval);
    else
        WaitOnMultimediaTimer(g_FrameInterval);
    return 1;
}

void NotePresentation(bool presentationPaces, int64_t presentWaitUs) {
    s_presentationPaces = presentationPaces;
    s_presentWaitUs = presentWaitUs;
}

const FrameWait& LastFrameWait() { return s_lastWait; }

int64_t SpinMarginUs() { return s_spinMarginUs; }

int64_t CountsToMicroseconds(int64_t counts, int64_t frequency) {
    return counts / frequency * 1000000 + counts % frequency * 1000000 / frequency;
}
