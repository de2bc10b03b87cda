/*
 * Opens and closes one text file, turning a failed creation or write into a message for the
 * caller.
 */
#include "app/CRecordFile.h"

CRecordFile::~CRecordFile() {
    if (m_file) std::fclose(m_file);
}

bool CRecordFile::Open(const std::string& path, std::string& error) {
    m_file = std::fopen(path.c_str(), "w");
    m_path = path;
    if (!m_file) error = std::string("cannot create the ") + m_what + " file " + path;
    return m_file != nullptr;
}

bool CRecordFile::Close(std::string& error) {
    if (!m_file) return true;
    // Read before fclose, which ends the stream; fclose can still fail itself while flushing
    // buffered text.
    const bool failed = std::ferror(m_file) != 0;
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    if (failed || !closed) error = std::string("could not write the ") + m_what + " file " + m_path;
    return !failed && closed;
}
