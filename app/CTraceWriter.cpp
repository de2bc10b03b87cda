/*
 * Collects the frame driver's globals and the game's own fields after a frame and writes them as
 * one line. Write gathers the values, while FormatLine builds the text from its arguments alone,
 * so equal values give equal lines.
 */
#include "app/CTraceWriter.h"

#include <cstdio>

#include "app/FrameDriver.h"
#include "framework/GameSwitches.h"
#include "scenes/CGame.h"

namespace {

// A plain int converts to an optional that holds a value, so scene, pause and fps60 pass through
// here too and are never written as a dash.
void Append(std::string& line, const char* key, const std::optional<int>& value) {
    line += ' ';
    line += key;
    line += '=';
    line += value ? std::to_string(*value) : "-";
}

void AppendPosition(std::string& line, const char* key, const std::optional<float>& value) {
    // The dash stays when there is no value; otherwise the number replaces it, 12.5 becoming
    // 12.500.
    char number[32] = "-";
    if (value) std::snprintf(number, sizeof(number), "%.3f", static_cast<double>(*value));
    line += ' ';
    line += key;
    line += '=';
    line += number;
}

}  // namespace

void CTraceWriter::Write(int frame) {
    if (!m_file.File()) return;
    TraceFields fields;
    g_Game.FillTrace(fields);
    const std::string line = FormatLine(frame, g_Scene, g_Pause, g_Fps60, fields);
    std::fprintf(m_file.File(), "%s\n", line.c_str());
}

std::string CTraceWriter::FormatLine(int frame, int scene, int pause, int fps60, const TraceFields& fields) {
    std::string line = "frame=" + std::to_string(frame);
    Append(line, "scene", scene);
    Append(line, "pause", pause);
    Append(line, "fps60", fps60);
    Append(line, "stage", fields.stage);
    Append(line, "state", fields.state);
    Append(line, "age", fields.age);
    Append(line, "score", fields.score);
    Append(line, "hi", fields.hi);
    Append(line, "lives", fields.lives);
    Append(line, "stock", fields.stock);
    Append(line, "enemies", fields.enemies);
    Append(line, "bullets", fields.bullets);
    Append(line, "player", fields.player);
    AppendPosition(line, "px", fields.px);
    AppendPosition(line, "py", fields.py);
    return line;
}
