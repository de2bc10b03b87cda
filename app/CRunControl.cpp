#include "app/CRunControl.h"

#include <cstdio>
#include <ctime>

#include "app/CTimedemo.h"
#include "app/CTimingRecord.h"
#include "app/FrameDriver.h"
#include "app/PrintableText.h"
#include "framework/CInput.h"
#include "framework/TraceFields.h"
#include "graphics/CDirectX8.h"
#include "scenes/CGame.h"
#include "scenes/SceneBuilds.h"
#include "win/PlatformClock.h"
#include "win/PlatformInputOverride.h"

CRunControl g_RunControl;

bool CRunControl::Setup(const CCommandLine& commandLine, std::string& error) {
    m_autopilot = commandLine.m_autopilot;
    if (commandLine.m_timedemo) {
        g_Timedemo.Enable();
        PlatformUseVirtualClock(true);  // unpaced, also in a window
    }
    m_frameLimit = commandLine.m_frames.value_or(-1);
    m_screenshots = commandLine.m_screenshots;
    if (!commandLine.m_input.empty() && !m_script.Load(commandLine.m_input, error)) return false;
    m_scripted = !commandLine.m_input.empty();
    const std::optional<CRecordingHeader>& origin = m_script.GetOrigin();
    SayReplayWarnings(commandLine.m_input);
    m_seed = commandLine.m_seed.value_or(origin ? origin->seed : static_cast<unsigned>(std::time(nullptr)));
    m_fps = commandLine.m_fps ? commandLine.m_fps : (origin ? origin->fps : 0);
    m_showsDialog = m_fps == 0 && !commandLine.m_headless && !commandLine.m_timedemo;
    if (!commandLine.m_record.empty() && !m_recorder.Open(commandLine.m_record, error)) return false;
    if (m_scripted || m_autopilot) {
        const CInputScript::Entry idle = CInputScript::Idle();
        PlatformOverrideKeyboard(idle.keys);
        PlatformOverrideJoystick(&idle.joystick);
    }
    if (!commandLine.m_timing.empty() && !g_TimingRecord.Open(commandLine.m_timing, error)) return false;
    return commandLine.m_trace.empty() || m_trace.Open(commandLine.m_trace, error);
}

// A recording replays whatever version made it, as long as its lines read:
// the messages say why it may not play as it did.
void CRunControl::SayReplayWarnings(const std::string& path) const {
    for (const std::string& warning : m_script.Warnings())
        std::fprintf(stderr, "zephyrdash: %s\n", warning.c_str());
    const std::optional<CRecordingHeader>& origin = m_script.GetOrigin();
    if (origin && origin->version != ZD_VERSION)
        std::fprintf(stderr,
                     "zephyrdash: the recording %s was made by version %s; version " ZD_VERSION
                     " replays it, and may play it otherwise\n",
                     path.c_str(), PrintableExcerpt(origin->version).c_str());
}

void CRunControl::BeginRecording(int fps60, int highScore) {
    m_recorder.Begin(CRecordingHeader{m_seed, fps60 ? 60 : 30, highScore, ZD_VERSION});
}

// Between frames m_frame is already the number of the next frame, so the key is recorded as
// pressed before that one.
void CRunControl::OnWindowKey(int vk) { m_recorder.WindowKey(m_frame, vk); }

bool CRunControl::BeforeFrame(HWND window) {
    // A limit of 100 runs frames 0 to 99 and asks to close once m_frame is 100; -1 means no limit.
    if (m_frameLimit >= 0 && m_frame >= m_frameLimit) {
        if (!m_closePosted) PostMessageA(window, WM_CLOSE, 0, 0);
        m_closePosted = true;
        return true;
    }
    if (m_scripted && ApplyScript(window)) return true;
    // The pilot's keys replace the script's held keys; its window keys still count.
    if (m_autopilot) PlatformOverrideKeyboard(m_pilot.NextKeys());
    g_Timedemo.BeginFrame();
    return false;
}

bool CRunControl::ApplyScript(HWND window) {
    const CInputScript::Entry* entry = m_script.At(m_frame);
    if (!entry) return false;
    PlatformOverrideKeyboard(entry->keys);
    PlatformOverrideJoystick(&entry->joystick);
    // Window keys go out only on the entry's own frame. BeforeFrame is asked again for that frame
    // once they are dispatched, and m_keysSentFor then keeps them from being posted twice.
    if (entry->frame != m_frame || m_keysSentFor == m_frame || entry->windowKeys.empty()) return false;
    m_keysSentFor = m_frame;
    for (int vk : entry->windowKeys) PostMessageA(window, WM_KEYDOWN, static_cast<WPARAM>(vk), 1);
    return true;
}

void CRunControl::AfterFrame() {
    const std::string part = PartName();
    if (g_Timedemo.IsEnabled()) g_Timedemo.EndFrame(part);
    m_trace.Write(m_frame);
    m_recorder.Frame(m_frame, g_Input);
    g_TimingRecord.Write(m_frame, TimingPartName(m_frame, part));
    for (const CCommandLine::Screenshot& shot : m_screenshots) {
        if (shot.frame != m_frame) continue;
        if (!g_DirectX8.SaveScreenshot(shot.path.c_str()))
            m_failures.push_back("could not save the screenshot " + shot.path);
    }
    ++m_frame;
}

std::string CRunControl::PartName() {
    if (g_Scene == SCENE_OPENING) return "opening";
    if (g_Scene == SCENE_TITLE) return "title";
    TraceFields fields;
    g_Game.FillTrace(fields);
    // No stage, or stage 0, counts as loading; stage 3 gives "stage3".
    const int stage = fields.stage.value_or(0);
    return stage ? "stage" + std::to_string(stage) : "loading";
}

std::string CRunControl::TimingPartName(int frame, const std::string& part) {
    const std::string built = TakeSceneBuilt();
    if (frame == 0) return "start";
    return built.empty() ? part : "load-" + built;
}

bool CRunControl::Finish() {
    std::string traceError, recordError, timingError;
    if (!m_trace.Close(traceError)) m_failures.push_back(traceError);
    if (!m_recorder.Close(m_frame, recordError)) m_failures.push_back(recordError);
    if (!g_TimingRecord.Close(timingError)) m_failures.push_back(timingError);
    // m_frame is now the number of frames run, so after 100 frames a screenshot asked for at frame
    // 100 was not reached.
    for (const CCommandLine::Screenshot& shot : m_screenshots)
        if (shot.frame >= m_frame)
            m_failures.push_back("no screenshot " + shot.path + ": the run ended before frame " +
                                 std::to_string(shot.frame));
    if (g_Timedemo.IsEnabled()) std::printf("%s\n", g_Timedemo.Report().c_str());
    for (const std::string& failure : m_failures) std::fprintf(stderr, "zephyrdash: %s\n", failure.c_str());
    return m_failures.empty();
}
