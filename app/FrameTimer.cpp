#include "app/FrameTimer.h"

#include "win/windows.h"

int64_t g_FrameInterval = 0;
int64_t g_FrameSlack = 0;
float g_FrameRate = 0.0f;

namespace {

constexpr UINT MAX_TIMER_PERIOD_MS = 999;
constexpr int64_t BUSY_WAIT_MS = 10;  // the last part of a frame is spun, not slept

int64_t s_frequency = 0;
bool s_usePerformanceCounter = false;
bool s_timerReady = false;
UINT s_timerPeriod = 0;
int64_t s_lastCounterStamp = 0;  // the first frame's stamp is 0, so it never waits
DWORD s_lastMillisecondStamp = 0;

int64_t ReadCounter() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

void WaitOnCounter(int64_t interval) {
    int64_t now = ReadCounter();
    int64_t elapsed = now - s_lastCounterStamp;
    const int64_t elapsedMicroseconds = elapsed * 1000000 / s_frequency;
    g_FrameSlack = interval - elapsedMicroseconds;
    if (g_FrameSlack > 0) {
        const int64_t elapsedMilliseconds = elapsed * 1000 / s_frequency;
        const int64_t sleepMilliseconds = (interval / 1000 - BUSY_WAIT_MS) - elapsedMilliseconds;
        Sleep(sleepMilliseconds > 0 ? static_cast<DWORD>(sleepMilliseconds) : 0);
        const int64_t target = interval * s_frequency / 1000000;
        while (elapsed <= target) {
            now = ReadCounter();
            elapsed = now - s_lastCounterStamp;
        }
    }
    g_FrameRate = static_cast<float>(static_cast<double>(s_frequency) / static_cast<double>(elapsed));
    s_lastCounterStamp = now;
}

void WaitOnMultimediaTimer(int64_t interval) {
    DWORD now = timeGetTime();
    const DWORD target = static_cast<DWORD>(interval / 1000);
    while (now - s_lastMillisecondStamp < target) {
        Sleep(1);
        now = timeGetTime();
    }
    g_FrameRate = static_cast<float>(1000.0 / static_cast<double>(now - s_lastMillisecondStamp));
    s_lastMillisecondStamp = now;
}

}  // namespace

int InitTimer() {
    s_timerReady = false;
    s_usePerformanceCounter = false;
    s_lastCounterStamp = 0;
    s_lastMillisecondStamp = 0;
    LARGE_INTEGER counter, frequency;
    if (QueryPerformanceCounter(&counter) && QueryPerformanceFrequency(&frequency) &&
        frequency.QuadPart > 0) {
        s_frequency = frequency.QuadPart;
        s_usePerformanceCounter = true;
        s_timerReady = true;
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
