#include "app/CTimingRecord.h"

#include <cstdio>

#include "app/FrameTimer.h"
#include "graphics/CDirectX8.h"

CTimingRecord g_TimingRecord;

long long CTimingRecord::Microseconds(Clock::duration span) {
    return std::chrono::duration_cast<std::chrono::microseconds>(span).count();
}

bool CTimingRecord::Open(const std::string& path, std::string& error) {
    if (!m_file.Open(path, error)) return false;
    std::fputs("# frame start_us slept_us spun_us logic_us draw_us fragments part\n", m_file.File());
    return true;
}

void CTimingRecord::FrameStarted() {
    if (!m_file.File()) return;
    m_frameStart = Clock::now();
    if (!m_started) {
        m_first = m_frameStart;
        uint64_t none;
        g_DirectX8.TakeShadedFragments(&none);  // counts from here on
    }
    m_started = true;
    m_draw = Clock::duration{};
}

void CTimingRecord::BeginDraw() {
    if (m_file.File()) m_drawStart = Clock::now();
}

void CTimingRecord::EndDraw() {
    if (m_file.File()) m_draw = Clock::now() - m_drawStart;
}

// The frame's times are taken before waiting for its fragments to be counted.
void CTimingRecord::Write(int frame, const std::string& part) {
    if (!m_file.File() || !m_started) return;
    const FrameWait& wait = LastFrameWait();
    const Clock::duration all = Clock::now() - m_frameStart;
    uint64_t fragments = 0;
    const std::string shaded = g_DirectX8.TakeShadedFragments(&fragments) ? std::to_string(fragments) : "-";
    std::fprintf(m_file.File(), "%d %lld %lld %lld %lld %lld %s %s\n", frame,
                 Microseconds(m_frameStart - m_first), static_cast<long long>(wait.sleptUs),
                 static_cast<long long>(wait.spunUs), Microseconds(all - m_draw), Microseconds(m_draw),
                 shaded.c_str(), part.c_str());
}
