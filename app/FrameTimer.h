// The fixed-interval frame timer: a coarse sleep, then a busy-wait on the
// performance counter (1 ms sleeps on the multimedia timer where there is no
// counter). It also measures each frame.
#pragma once

#include <cstdint>

extern int64_t g_FrameInterval;  // µs, the interval passed to the last WaitFrame
extern int64_t g_FrameSlack;     // µs left of that interval when WaitFrame was entered; negative when late
extern float g_FrameRate;        // frames per second measured over the last frame

// Chooses and prepares the timer; 0 when there is none (frames then run unpaced).
int InitTimer();
int ExitTimer();
// Waits until `intervalMicroseconds` has passed since the previous frame and
// measures the frame; 0 without waiting when there is no timer or the
// interval is negative.
int WaitFrame(int intervalMicroseconds);
