// Writes what the player did (--record) as an --input script: the buttons
// held in each frame under their default keys' names, and the window keys
// handled before each frame, one line per change, after a first line saying
// what the run started from. Replaying it repeats the run frame for frame.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "app/CInputScript.h"
#include "framework/CInput.h"

class CInputRecorder {
  public:
    // Creates the file; false with a one-line message.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return m_file.is_open(); }
    // Writes the first line, once the run's seed, mode and high score are settled.
    void Begin(const CRecordingHeader& origin);
    // A window key handled before the given frame.
    void WindowKey(int frame, int vk);
    // After a frame: the buttons it read.
    void Frame(int frame, const CInput& input);
    // At the end of the run, before the given frame: the recording ends with
    // Esc there, so that a replay stops where the run stopped. False when the
    // file could not be written.
    bool Close(int frame, std::string& error);

  private:
    void WriteLine(int frame, const std::string& held);

    std::ofstream m_file;
    std::string m_path;
    bool m_begun = false;
    std::string m_held;               // the names held in the last line written
    std::vector<std::string> m_keys;  // window keys waiting for their frame's line
    int m_keysFrame = -1;             // the frame they came before
};
