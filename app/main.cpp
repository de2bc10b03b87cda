// The program's entry: reads the command line, prepares the platform layer
// for it, then runs the game's own entry point.
#include <csignal>
#include <cstdio>
#include <string>

#include "PlatformConfig.h"
#include "PlatformPath.h"
#include "PlatformUserFiles.h"
#include "app/CCommandLine.h"
#include "app/CHighScoreFile.h"
#include "app/CRunControl.h"
#include "app/CScreenshots.h"
#include "app/CSettings.h"
#include "app/ConfigDialog.h"
#include "app/WinMain.h"
#include "framework/CInput.h"
#include "scenes/CGame.h"

namespace {

const int EXIT_USAGE = 2;
const int EXIT_FAILURE_STATUS = 1;

int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "zephyrdash: %s\n", message.c_str());
    return status;
}

// The settings, the kept high score and the screenshot keys. A headless run
// touches no file of the player's unless --config names the settings, so
// scripted runs repeat exactly.
void UsePlayerFiles(const CCommandLine& commandLine) {
    CSettings settings;
    const bool used = !commandLine.m_headless || !commandLine.m_config.empty();
    if (used) {
        const bool own = commandLine.m_config.empty();
        settings.Load(own ? CSettings::DefaultPath() : commandLine.m_config, own);
        settings.Apply(GetPlatformConfig());
        CGame::SetHighScore(g_HighScoreFile.Load(PlatformDataFolder()));
        g_Screenshots.Enable(settings.m_screenshotKeys);
    }
    // A script or the pilot names the buttons by their default keys.
    if (!g_RunControl.IsScripted()) CInput::SetKeyBindings(settings.m_keys);
    // A replay starts from the high score its recording started from.
    if (g_RunControl.ReplayOrigin()) CGame::SetHighScore(g_RunControl.ReplayOrigin()->highScore);
}

}  // namespace

int main(int argc, char** argv) {
    // A write past the file-size limit then fails and is reported, instead of ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    CCommandLine commandLine;
    std::string error;
    if (!commandLine.Parse(argc, argv, error)) return Fail(EXIT_USAGE, CCommandLine::UsageError(error));
    if (commandLine.m_help || commandLine.m_version) {
        std::fputs(commandLine.m_help ? CCommandLine::Help().c_str() : "zephyrdash " ZD_VERSION "\n", stdout);
        return 0;
    }

    PlatformConfig& config = GetPlatformConfig();
    if (!PlatformFindDataRoot(commandLine.m_data, config.dataRoot, error))
        return Fail(EXIT_FAILURE_STATUS, error);
    config.headless = commandLine.m_headless;
    config.windowed = commandLine.m_window;
    config.noDraw = commandLine.m_noDraw;
    config.soundfont = commandLine.m_soundfont;
    PlatformApplyConfig();

    if (!g_RunControl.Setup(commandLine, error)) return Fail(EXIT_FAILURE_STATUS, error);
    if (g_RunControl.Fps() == 30) g_Fps60 = 0;
    UsePlayerFiles(commandLine);
    RegisterConfigDialog();
    RegisterIcons();
    // The devices were first asked during static initialisation, before the
    // command line chose between the real and the scripted ones: ask again,
    // opening the joysticks from now on.
    config.joysticks = true;
    g_Input = CInput();

    std::string arguments;  // the entry point's command line: the arguments without the program name
    for (int i = 1; i < argc; ++i) arguments += std::string(i > 1 ? " " : "") + argv[i];
    const int status = WinMain(GetModuleHandleA(nullptr), nullptr, arguments.data(), SW_SHOWDEFAULT);
    const bool finished = g_RunControl.Finish();
    return status != 0 ? status : (finished ? 0 : EXIT_FAILURE_STATUS);
}
