#include "win/PlatformClock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "win/windows.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Waits while the browser runs: a timeout for most of the wait, then turns
// of a message channel to its end, as browsers stretch every timeout of a
// chain of them to at least 4 ms and the frames would come late.
EM_ASYNC_JS(void, BrowserSleep, (int milliseconds), {
    await new Promise(function(resume) {
        const end = performance.now() + milliseconds;
        const channel = new MessageChannel();
        channel.port1.onmessage = function() {
            if (performance.now() >= end) {
                channel.port1.close();
                resume();
            } else {
                channel.port2.postMessage(0);
            }
        };
        const timed = milliseconds - 4;
        if (timed > 0)
            setTimeout(
                function() { channel.port2.postMessage(0); }, timed);
        else
            channel.port2.postMessage(0);
    });
});
#endif

namespace {

// Virtual time starts as if the machine had been up for a while, so the
// first frame after start-up, measured from a stamp of 0, does not wait.
constexpr int64_t VIRTUAL_START_US = 1000000000;
constexpr int64_t VIRTUAL_FREQUENCY = 1000000;

bool s_virtual = false;
bool s_counterPresent = true;
bool s_periodsAvailable = true;
std::atomic<int64_t> s_virtualMicroseconds{VIRTUAL_START_US};

int64_t RealNanoseconds() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// The pacing of the game's thread by the mixer's.
const auto PACE_TIMEOUT = std::chrono::seconds(3);
const int64_t LEAD_REPORTED_US = 250000;
std::mutex s_paceMutex;
std::condition_variable s_paceChanged;
bool s_paced = false;
int64_t s_largestLead = 0;  // how far the audio got ahead of the game
int64_t s_paceOrigin = 0;   // virtual time when pacing began
int64_t s_audioTaken = 0;   // microseconds of audio taken since then

int64_t VirtualSincePaceOrigin() { return s_virtualMicroseconds - s_paceOrigin; }

void WaitForAudio() {
    std::unique_lock<std::mutex> lock(s_paceMutex);
    if (s_paceChanged.wait_for(lock, PACE_TIMEOUT,
                               [] { return !s_paced || s_audioTaken >= VirtualSincePaceOrigin(); }))
        return;
    fprintf(stderr, "zephyrdash: the sound device has stopped taking audio; the clock runs unpaced\n");
    s_paced = false;
}

}  // namespace

void PlatformUseVirtualClock(bool on) {
    s_virtual = on;
    s_virtualMicroseconds = VIRTUAL_START_US;
}

void PlatformPaceVirtualClock(bool on) {
    std::lock_guard<std::mutex> lock(s_paceMutex);
    if (s_paced && s_largestLead > LEAD_REPORTED_US)
        fprintf(stderr, "zephyrdash: the game fell behind the sound device by up to %lld ms\n",
                static_cast<long long>(s_largestLead / 1000));
    s_paced = on;
    s_largestLead = 0;
    s_paceOrigin = s_virtualMicroseconds;
    s_audioTaken = 0;
}

// The mixer never waits for the game: it holds the device's lock, which the
// game needs to start a sound. How far a slow game fell behind is told
// when the pacing ends.
void PlatformAudioTaken(int64_t microseconds) {
    std::lock_guard<std::mutex> lock(s_paceMutex);
    if (!s_paced) return;
    s_audioTaken = microseconds;
    s_largestLead = std::max(s_largestLead, s_audioTaken - VirtualSincePaceOrigin());
    s_paceChanged.notify_all();
}

bool PlatformUsesVirtualClock() { return s_virtual; }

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
        WaitForAudio();
        return;
    }
#ifdef __EMSCRIPTEN__
    // The browser's turn: the page draws, takes input and plays sound meanwhile.
    BrowserSleep(static_cast<int>(milliseconds));
#else
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
#endif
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
