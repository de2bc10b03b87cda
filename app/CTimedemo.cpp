/*
 * Collects timings and draw counts per frame while enabled, and formats them as one line of
 * figures. A frame runs BeginFrame, then BeginDraw and EndDraw if it is drawn, then EndFrame,
 * which files the samples under the whole run and under the named part. These calls share one set
 * of start times and counters, so their order matters and frames cannot overlap.
 */
#include "app/CTimedemo.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "graphics/CDirectX8.h"

CTimedemo g_Timedemo;

namespace {

double Milliseconds(std::chrono::steady_clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

}  // namespace

void CTimedemo::BeginFrame() {
    if (!m_enabled) return;
    m_drawn = false;
    // Zero, so a frame that is not drawn counts all its time as logic.
    m_drawMs = 0;
    m_frameStart = Clock::now();
}

void CTimedemo::EndFrame(const std::string& part) {
    if (!m_enabled) return;
    // Drawing lies inside the frame: 10 ms in all with 4 ms of drawing gives 6 ms of logic.
    const double logicMs = Milliseconds(Clock::now() - m_frameStart) - m_drawMs;
    auto found =
        std::find_if(m_parts.begin(), m_parts.end(), [&](const auto& entry) { return entry.first == part; });
    // A new part goes to the end, so the report lists parts in the order they were first met. The
    // iterator comes from insert because the old one pointed at no entry.
    if (found == m_parts.end()) found = m_parts.insert(m_parts.end(), {part, Samples{}});
    for (Samples* samples : {&m_all, &found->second}) {
        samples->logic.push_back(logicMs);
        // Frames without drawing add no draw samples, so the drawn count can be lower than the
        // frame count.
        if (!m_drawn) continue;
        samples->draw.push_back(m_drawMs);
        samples->draws.push_back(m_draws);
        samples->streamKb.push_back(m_streamKb);
    }
}

void CTimedemo::BeginDraw() {
    if (!m_enabled) return;
    // The counters are running totals from which EndDraw subtracts these values. They are read
    // before the clock, so reading them is not timed.
    g_DirectX8.GetDrawCounters(&m_drawsAtStart, &m_bytesAtStart);
    m_drawStart = Clock::now();
}

void CTimedemo::EndDraw() {
    if (!m_enabled) return;
    m_drawn = true;
    m_drawMs = Milliseconds(Clock::now() - m_drawStart);
    uint64_t draws = 0, bytes = 0;
    g_DirectX8.GetDrawCounters(&draws, &bytes);
    m_draws = static_cast<double>(draws - m_drawsAtStart);
    m_streamKb = static_cast<double>(bytes - m_bytesAtStart) / 1024.0;
}

std::string CTimedemo::Report() const {
    std::string line;
    Append(line, "", m_all);
    for (const auto& [part, samples] : m_parts) Append(line, part + "_", samples);
    // The line is never empty here, since Append writes the frame count even without samples.
    return line.substr(1);  // drop the leading space
}

void CTimedemo::Append(std::string& line, const std::string& prefix, const Samples& samples) {
    line += " " + prefix + "frames=" + std::to_string(samples.logic.size());
    line += " " + prefix + "drawn=" + std::to_string(samples.draw.size());
    AppendFigures(line, prefix + "logic", samples.logic);
    AppendFigures(line, prefix + "draw", samples.draw);
    AppendCounts(line, prefix + "draws", samples.draws);
    AppendCounts(line, prefix + "stream_kb", samples.streamKb);
}

// Mean and maximum per drawn frame; 0 without samples.
void CTimedemo::AppendCounts(std::string& line, const std::string& key, const std::vector<double>& values) {
    const double mean =
        values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
    const double max = values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
    char figures[128];
    std::snprintf(figures, sizeof(figures), " %s_mean=%.1f %s_max=%.1f", key.c_str(), mean, key.c_str(), max);
    line += figures;
}

// Mean, 99th percentile (nearest rank) and maximum, in milliseconds; 0 without samples.
void CTimedemo::AppendFigures(std::string& line, const std::string& key, std::vector<double> values) {
    double mean = 0, p99 = 0, max = 0;
    if (!values.empty()) {
        std::sort(values.begin(), values.end());
        mean = std::accumulate(values.begin(), values.end(), 0.0) / values.size();
        // For 100 samples the rank is 99, the second largest value; for 1 to 99 it equals the
        // count, so the figure is the maximum.
        const size_t rank = (values.size() * 99 + 99) / 100;  // ceil(0.99 n), 1-based
        p99 = values[rank - 1];
        max = values.back();
    }
    char figures[160];
    std::snprintf(figures, sizeof(figures), " %s_mean_ms=%.3f %s_p99_ms=%.3f %s_max_ms=%.3f", key.c_str(),
                  mean, key.c_str(), p99, key.c_str(), max);
    line += figures;
}
