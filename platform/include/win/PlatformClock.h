// Controls of the layer's clock for headless runs and tests.
#pragma once

#include <cstdint>

// On: Sleep and the counters run on a simulated clock that starts well past
// zero, advances by the time slept, and by 1 µs at each counter read (so a
// busy-wait ends). The game then runs unpaced but sees exact frame times.
void PlatformUseVirtualClock(bool on);
bool PlatformUsesVirtualClock();
// Off: QueryPerformanceCounter and QueryPerformanceFrequency fail, as on a
// machine without a performance counter.
void PlatformSetPerformanceCounterPresent(bool present);
// Off: timeBeginPeriod refuses every period.
void PlatformSetTimerPeriodsAvailable(bool available);

// Paced (a headless run with a sound device): Sleep also waits, for real,
// until the device has taken as much audio as virtual time has passed since
// pacing began, so the game runs at the device's pace and every sound lands
// in the mix at its frame. PlatformAudioTaken is called by the mixer after
// each buffer with the total taken since then; a game that could not keep
// up with the device says by how much on stderr when pacing ends. A device
// that takes nothing for three seconds ends the pacing, so it cannot hang
// the game.
void PlatformPaceVirtualClock(bool on);
void PlatformAudioTaken(int64_t microseconds);
