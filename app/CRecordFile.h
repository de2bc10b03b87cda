// A text file the run writes as it goes (the trace, the timing record):
// created at start, closed at the end with any write failure reported.
#pragma once

#include <cstdio>
#include <string>

class CRecordFile {
  public:
    // `what` names the file in messages ("trace", "timing").
    explicit CRecordFile(const char* what) : m_what(what) {}
    CRecordFile(const CRecordFile&) = delete;
    CRecordFile& operator=(const CRecordFile&) = delete;
    ~CRecordFile();

    // False with a message when the file cannot be created.
    bool Open(const std::string& path, std::string& error);
    std::FILE* File() const { return m_file; }
    // Closes the file; false with a message when writing failed.
    bool Close(std::string& error);

  private:
    const char* m_what;
    std::FILE* m_file = nullptr;
    std::string m_path;
};
