// The --trace file: after every frame one line of key=value pairs,
// "frame scene pause fps60 stage state age score hi lives stock enemies
// bullets player px py"; a value not known yet is "-".
#pragma once

#include <string>

#include "app/CRecordFile.h"
#include "framework/TraceFields.h"

class CTraceWriter {
  public:
    // False with a message when the file cannot be created.
    bool Open(const std::string& path, std::string& error) { return m_file.Open(path, error); }
    // Writes the line of one finished frame from the shell's and the game's state.
    void Write(int frame);
    // Closes the file; false with a message when writing failed.
    bool Close(std::string& error) { return m_file.Close(error); }

    static std::string FormatLine(int frame, int scene, int pause, int fps60, const TraceFields& fields);

  private:
    CRecordFile m_file{"trace"};
};
