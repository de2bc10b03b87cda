// The frame timing of --timedemo: how long each frame's logic (input, scene
// step, moving every character) and drawing (rendering and presenting) took
// on the game thread, kept per part of the game and reported as one
// key=value line when the run ends.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CTimedemo {
  public:
    void Enable() { m_enabled = true; }
    bool IsEnabled() const { return m_enabled; }

    // Around one RunFrame call; part names where the frame was (opening, title, loading, stage1, ...).
    void BeginFrame();
    void EndFrame(const std::string& part);
    // Around the drawing of a frame, called by the frame driver.
    void BeginDraw();
    void EndDraw();

    // frames=, drawn=, logic_{mean,p99,max}_ms=, draw_{mean,p99,max}_ms=,
    // draws_{mean,max}= and stream_kb_{mean,max}= per drawn frame, then the
    // same per part with the part's name in front.
    std::string Report() const;

  private:
    using Clock = std::chrono::steady_clock;
    struct Samples {
        std::vector<double> logic;     // ms, one per frame
        std::vector<double> draw;      // ms, one per drawn frame
        std::vector<double> draws;     // draw calls, one per drawn frame
        std::vector<double> streamKb;  // KiB of vertices and indices streamed, one per drawn frame
    };

    static void Append(std::string& line, const std::string& prefix, const Samples& samples);
    static void AppendFigures(std::string& line, const std::string& key, std::vector<double> values);
    static void AppendCounts(std::string& line, const std::string& key, const std::vector<double>& values);

    bool m_enabled = false;
    bool m_drawn = false;
    Clock::time_point m_frameStart;
    Clock::time_point m_drawStart;
    double m_drawMs = 0;
    uint64_t m_drawsAtStart = 0;
    uint64_t m_bytesAtStart = 0;
    double m_draws = 0;
    double m_streamKb = 0;
    Samples m_all;
    std::vector<std::pair<std::string, Samples>> m_parts;  // in the order they first ran
};

extern CTimedemo g_Timedemo;
