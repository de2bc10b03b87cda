// What the command line adds around the frame loop: the scripted input, the
// trace, the screenshots and the frame limit. The message loop asks it before
// and after each RunFrame call; frames are counted from 0 by those calls.
#pragma once

#include <string>
#include <vector>

#include "app/CAutopilot.h"
#include "app/CCommandLine.h"
#include "app/CInputScript.h"
#include "app/CTraceWriter.h"
#include "win/windows.h"

class CRunControl {
  public:
    // Loads the script and creates the trace; false with a one-line message.
    bool Setup(const CCommandLine& commandLine, std::string& error);

    // The seed for the random generator: the chosen one, else the clock.
    unsigned Seed() const;
    // The configuration dialog runs unless the mode was chosen or the run is headless.
    bool ShowsDialog() const { return m_showsDialog; }

    // Before a frame: true when it posted messages that must be dispatched
    // first (scripted window keys, or WM_CLOSE at the frame limit).
    bool BeforeFrame(HWND window);
    // After a frame's RunFrame call: trace line, screenshots.
    void AfterFrame();
    // After the loop: the timedemo's figures on stdout; false, saying why on
    // stderr, when the trace could not be written or a screenshot was not saved.
    bool Finish();

  private:
    // Sets the script's keys for this frame; true when it posted window keys.
    bool ApplyScript(HWND window);
    // Where the frame just run was, for the timedemo's figures.
    static std::string PartName();

    bool m_showsDialog = true;
    bool m_scripted = false;
    bool m_autopilot = false;
    CAutopilot m_pilot;
    bool m_hasSeed = false;
    unsigned m_seed = 0;
    int m_frameLimit = -1;
    int m_frame = 0;
    bool m_closePosted = false;
    int m_keysSentFor = -1;  // the frame whose window keys were posted
    CInputScript m_script;
    CTraceWriter m_trace;
    std::vector<CCommandLine::Screenshot> m_screenshots;
    std::vector<std::string> m_failures;
};

extern CRunControl g_RunControl;
