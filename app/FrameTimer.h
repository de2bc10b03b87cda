// The fixed-interval frame timer: it sleeps until shortly before the frame's
// time and busy-waits on the performance counter for the rest (1 ms sleeps
// on the multimedia timer where there is no counter). It also measures each
// frame. Where presenting waits for a 60 Hz display, the display paces the
// frames and the timer only keeps a display that does not wait from running
// them faster.
#pragma once

#include <cstdint>

extern int64_t g_FrameInterval;  // µs, the interval passed to the last WaitFrame
extern int64_t g_FrameSlack;     // µs left of that interval when WaitFrame was entered; negative when late
extern float g_FrameRate;        // frames per second measured over the last frame

// How the last WaitFrame spent its wait, in counter microseconds.
struct FrameWait {
    int64_t sleptUs = 0;
    int64_t spunUs = 0;
};

// Chooses and prepares the timer; 0 when there is none (frames then run unpaced).
int InitTimer();
int ExitTimer();
// Waits until `intervalMicroseconds` has passed since the previous frame and
// measures the frame; 0 without waiting when there is no timer or the
// interval is negative.
int WaitFrame(int intervalMicroseconds);
// Before a WaitFrame: whether presenting waits for the display, and how long
// the presents since the last call waited. That wait counts as slack, not as
// the frame's work.
void NotePresentation(bool presentationPaces, int64_t presentWaitUs);
const FrameWait& LastFrameWait();
// What is left to a spin after sleeping: about a millisecond, more where the
// platform's sleep was measured to overrun (at most the old 10 ms).
int64_t SpinMarginUs();

// Counter counts as microseconds, exact and without overflow for any count: the
// first frame measures from 0, which on a nanosecond counter is the time since
// the machine started.
int64_t CountsToMicroseconds(int64_t counts, int64_t frequency);
