// Controls of the layer's clock for headless runs and tests.
#pragma once

// On: Sleep and the counters run on a simulated clock that starts well past
// zero, advances by the time slept, and by 1 µs at each counter read (so a
// busy-wait ends). The game then runs unpaced but sees exact frame times.
void PlatformUseVirtualClock(bool on);
// Off: QueryPerformanceCounter and QueryPerformanceFrequency fail, as on a
// machine without a performance counter.
void PlatformSetPerformanceCounterPresent(bool present);
// Off: timeBeginPeriod refuses every period.
void PlatformSetTimerPeriodsAvailable(bool available);
