// The --trace file: after every frame one line of key=value pairs,
// "frame scene pause fps60 stage state age score hi lives stock enemies
// bullets player px py"; a value not known yet is "-".
#pragma once

#include <cstdio>
#include <string>

#include "framework/TraceFields.h"

class CTraceWriter {
  public:
    CTraceWriter() = default;
    CTraceWriter(const CTraceWriter&) = delete;
    CTraceWriter& operator=(const CTraceWriter&) = delete;
    ~CTraceWriter();

    // False with a message when the file cannot be created.
    bool Open(const std::string& path, std::string& error);
    // Writes the line of one finished frame from the shell's and the game's state.
    void Write(int frame);
    // Closes the file; false with a message when writing failed.
    bool Close(std::string& error);

    static std::string FormatLine(int frame, int scene, int pause, int fps60, const TraceFields& fields);

  private:
    std::FILE* m_file = nullptr;
    std::string m_path;
};
