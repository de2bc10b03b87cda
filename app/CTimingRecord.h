// The --timing file: one line per frame of how the frame was paced on the
// real clock and what it drew, "frame start_us slept_us spun_us logic_us
// draw_us fragments part": when its time slot began (from the first frame's),
// how long the timer slept and spun before it, how long its logic and its
// drawing took, the fragments its drawing shaded ("-" where the device cannot
// count them) and the part of the game it was in (opening, title, loading,
// stage1, ...; "start" for the first frame and "load-title", "load-stage1", ... for a frame
// whose step built a scene). tools/timing_summary.py sums it up.
#pragma once

#include <chrono>
#include <string>

#include "app/CRecordFile.h"

class CTimingRecord {
  public:
    // False with a message when the file cannot be created.
    bool Open(const std::string& path, std::string& error);
    // Called by the frame driver when the frame's wait ends, and around its drawing.
    void FrameStarted();
    void BeginDraw();
    void EndDraw();
    // Writes the line of one finished frame.
    void Write(int frame, const std::string& part);
    // Closes the file; false with a message when writing failed.
    bool Close(std::string& error) { return m_file.Close(error); }

  private:
    using Clock = std::chrono::steady_clock;
    static long long Microseconds(Clock::duration span);

    CRecordFile m_file{"timing"};
    bool m_started = false;
    Clock::time_point m_first;
    Clock::time_point m_frameStart;
    Clock::time_point m_drawStart;
    Clock::duration m_draw{};
};

extern CTimingRecord g_TimingRecord;
