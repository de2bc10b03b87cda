#include "PlatformClock.h"

#include <chrono>
#include <thread>

#include "windows.h"

namespace {

// Virtual time starts as if the machine had been up for a while, so the
// first frame after start-up, measured from a stamp of 0, does not wait.
constexpr int64_t VIRTUAL_START_US = 1000000000;
constexpr int64_t VIRTUAL_FREQUENCY = 1000000;

bool s_virtual = false;
bool s_counterPresent = true;
bool s_periodsAvailable = true;
int64_t s_virtualMicroseconds = VIRTUAL_START_US;

int64_t RealNanoseconds() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void PlatformUseVirtualClock(bool on) {
    s_virtual = on;
    s_virtualMicroseconds = VIRTUAL_START_US;
}

void PlatformSetPerformanceCounterPresent(bool present) { s_counterPresent = present; }

void PlatformSetTimerPeriodsAvailable(bool available) { s_periodsAvailable = available; }

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (!s_counterPresent || !count) return FALSE;
    count->QuadPart = s_virtual ? s_virtualMicroseconds++ : RealNanoseconds();
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (!s_counterPresent || !frequency) return FALSE;
    frequency->QuadPart = s_virtual ? VIRTUAL_FREQUENCY : 1000000000;
    return TRUE;
}

void Sleep(DWORD milliseconds) {
    if (s_virtual) {
        s_virtualMicroseconds += static_cast<int64_t>(milliseconds) * 1000;
        return;
    }
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

DWORD timeGetTime() {
    const int64_t ms = s_virtual ? s_virtualMicroseconds / 1000 : RealNanoseconds() / 1000000;
    return static_cast<DWORD>(ms);
}

MMRESULT timeBeginPeriod(UINT periodMilliseconds) {
    if (!s_periodsAvailable || periodMilliseconds < 1 || periodMilliseconds > 999) return TIMERR_NOCANDO;
    return TIMERR_NOERROR;
}

MMRESULT timeEndPeriod(UINT periodMilliseconds) {
    if (periodMilliseconds < 1 || periodMilliseconds > 999) return TIMERR_NOCANDO;
    return TIMERR_NOERROR;
}
