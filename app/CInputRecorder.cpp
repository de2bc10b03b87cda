#include "app/CInputRecorder.h"

#include <algorithm>

bool CInputRecorder::Open(const std::string& path, std::string& error) {
    m_path = path;
    m_file.open(path, std::ios::binary | std::ios::trunc);
    if (!m_file) error = "cannot write the recording " + path;
    return static_cast<bool>(m_file);
}

void CInputRecorder::Begin(const CRecordingHeader& origin) {
    if (!IsOpen() || m_begun) return;
    m_begun = true;
    m_file << origin.Line() << "\n" << std::flush;
}

void CInputRecorder::WindowKey(int frame, int vk) {
    const char* name = CInputScript::WindowKeyName(vk);
    if (!IsOpen() || !name) return;
    m_keys.push_back(name);
    m_keysFrame = frame;
}

void CInputRecorder::Frame(int frame, const CInput& input) {
    if (!IsOpen()) return;
    std::string held;
    for (int n = 0; n < INPUT_BUTTONS; ++n)
        if (input.IsPressed(n)) held += std::string(" ") + CInputScript::ButtonName(n);
    // Right and Z held for frames 0 to 9, then released, give the lines "0 Right Z" and "10".
    // Frame 0 gets a line even with nothing held.
    if (held != m_held || frame == 0 || m_keysFrame == frame) WriteLine(frame, held);
}

// The held names go first; the window keys of this frame follow them.
void CInputRecorder::WriteLine(int frame, const std::string& held) {
    m_file << frame << held;
    if (m_keysFrame == frame)
        for (const std::string& key : m_keys) m_file << " " << key;
    m_file << "\n" << std::flush;
    m_held = held;
    m_keys.clear();
    m_keysFrame = -1;
}

bool CInputRecorder::Close(int frame, std::string& error) {
    if (!IsOpen()) return true;
    const char* esc = CInputScript::WindowKeyName(VK_ESCAPE);
    if (m_keysFrame != frame || std::find(m_keys.begin(), m_keys.end(), esc) == m_keys.end()) {
        m_keys.push_back(esc);
        m_keysFrame = frame;
    }
    WriteLine(frame, m_held);
    m_file.close();
    // The stream keeps its error state, so this one test also catches earlier failed writes.
    if (m_file.fail()) {
        error = "cannot write the recording " + m_path;
        return false;
    }
    return true;
}
