#include "app/CRunControl.h"

#include <cstdio>
#include <ctime>

#include "graphics/CDirectX8.h"
#include "win/PlatformInputOverride.h"

CRunControl g_RunControl;

bool CRunControl::Setup(const CCommandLine& commandLine, std::string& error) {
    m_showsDialog = commandLine.m_fps == 0 && !commandLine.m_headless;
    m_hasSeed = commandLine.m_seed.has_value();
    m_seed = commandLine.m_seed.value_or(0);
    m_frameLimit = commandLine.m_frames.value_or(-1);
    m_screenshots = commandLine.m_screenshots;
    if (!commandLine.m_input.empty()) {
        if (!m_script.Load(commandLine.m_input, error)) return false;
        m_scripted = true;
        const CInputScript::Entry idle = CInputScript::Idle();
        PlatformOverrideKeyboard(idle.keys);
        PlatformOverrideJoystick(&idle.joystick);
    }
    return commandLine.m_trace.empty() || m_trace.Open(commandLine.m_trace, error);
}

unsigned CRunControl::Seed() const { return m_hasSeed ? m_seed : static_cast<unsigned>(std::time(nullptr)); }

bool CRunControl::BeforeFrame(HWND window) {
    if (m_frameLimit >= 0 && m_frame >= m_frameLimit) {
        if (!m_closePosted) PostMessageA(window, WM_CLOSE, 0, 0);
        m_closePosted = true;
        return true;
    }
    if (!m_scripted) return false;
    const CInputScript::Entry* entry = m_script.At(m_frame);
    if (!entry) return false;
    PlatformOverrideKeyboard(entry->keys);
    PlatformOverrideJoystick(&entry->joystick);
    if (entry->frame != m_frame || m_keysSentFor == m_frame || entry->windowKeys.empty()) return false;
    m_keysSentFor = m_frame;
    for (int vk : entry->windowKeys) PostMessageA(window, WM_KEYDOWN, static_cast<WPARAM>(vk), 1);
    return true;
}

void CRunControl::AfterFrame() {
    m_trace.Write(m_frame);
    for (const CCommandLine::Screenshot& shot : m_screenshots) {
        if (shot.frame != m_frame) continue;
        if (!g_DirectX8.SaveScreenshot(shot.path.c_str()))
            m_failures.push_back("could not save the screenshot " + shot.path);
    }
    ++m_frame;
}

bool CRunControl::Finish() {
    std::string traceError;
    if (!m_trace.Close(traceError)) m_failures.push_back(traceError);
    for (const CCommandLine::Screenshot& shot : m_screenshots)
        if (shot.frame >= m_frame)
            m_failures.push_back("no screenshot " + shot.path + ": the run ended before frame " +
                                 std::to_string(shot.frame));
    for (const std::string& failure : m_failures) std::fprintf(stderr, "zephyrdash: %s\n", failure.c_str());
    return m_failures.empty();
}
