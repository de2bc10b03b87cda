// What the command line adds around the frame loop: the scripted input, the
// recording, the trace, the screenshots and the frame limit. The message loop asks it before
// and after each RunFrame call; frames are counted from 0 by those calls.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/CAutopilot.h"
#include "app/CCommandLine.h"
#include "app/CInputRecorder.h"
#include "app/CInputScript.h"
#include "app/CTraceWriter.h"
#include "win/windows.h"

class CRunControl {
  public:
    // Loads the script and creates the trace; false with a one-line message.
    bool Setup(const CCommandLine& commandLine, std::string& error);

    // The seed for the random generator: the chosen one, else the recording's, else the clock's.
    unsigned Seed() const { return m_seed; }
    // 60 or 30 when the command line or the recording replayed chose the mode; 0 otherwise.
    int Fps() const { return m_fps; }
    // The configuration dialog runs unless the mode was chosen or the run is headless.
    bool ShowsDialog() const { return m_showsDialog; }
    // Buttons come from a script or the pilot, read under the default keys' names.
    bool IsScripted() const { return m_scripted || m_autopilot; }
    // What the replayed recording started from, when --input is a recording.
    const std::optional<CRecordingHeader>& ReplayOrigin() const { return m_script.GetOrigin(); }

    // Once the game has started (the mode chosen, the high score read): the
    // recording's first line.
    void BeginRecording(int fps60, int highScore);
    // A window key the main window handled, for the recording.
    void OnWindowKey(int vk);

    // Before a frame: true when it posted messages that must be dispatched
    // first (scripted window keys, or WM_CLOSE at the frame limit).
    bool BeforeFrame(HWND window);
    // After a frame's RunFrame call: trace line, screenshots.
    void AfterFrame();
    // After the loop: the timedemo's figures on stdout; false, saying why on
    // stderr, when the trace could not be written or a screenshot was not saved.
    bool Finish();

  private:
    // On stderr: what is wrong with the replayed recording, or that another version made it.
    void SayReplayWarnings(const std::string& path) const;
    // Sets the script's keys for this frame; true when it posted window keys.
    bool ApplyScript(HWND window);
    // Where the frame just run was, for the timedemo's figures.
    static std::string PartName();
    // The same for the --timing file, which names apart the start-up frame ("start") and a
    // frame whose step built a scene ("load-title", "load-stage1", ...).
    static std::string TimingPartName(int frame, const std::string& part);

    bool m_showsDialog = true;
    bool m_scripted = false;
    bool m_autopilot = false;
    CAutopilot m_pilot;
    unsigned m_seed = 0;
    int m_fps = 0;
    int m_frameLimit = -1;
    int m_frame = 0;
    bool m_closePosted = false;
    int m_keysSentFor = -1;  // the frame whose window keys were posted
    CInputScript m_script;
    CInputRecorder m_recorder;
    CTraceWriter m_trace;
    std::vector<CCommandLine::Screenshot> m_screenshots;
    std::vector<std::string> m_failures;
};

extern CRunControl g_RunControl;
