// Settings of the platform layer, filled from the command line at start-up
// before any window opens, read by the window, device and sound services.
#pragma once

#include <string>

#include "win/VsyncMode.h"

// How the 640 x 480 picture fills the window: the largest whole multiple
// (smaller windows still get the largest picture that fits), the largest
// 4:3 picture at any scale, or the whole window.
enum class PresentScaling { Integer, Fit, Stretch };

const int CONTROLLER_GAME_BUTTONS = 4;

struct PlatformConfig {
    bool headless = false;       // offscreen video, dummy audio, virtual clock, no dialog
    bool windowed = false;       // a window instead of desktop full screen
    bool noDraw = false;         // the device that draws nothing instead of the OpenGL one
    std::string dataRoot = ".";  // the folder that holds data/
    std::string soundfont;       // --soundfont; empty: environment, then the usual system paths
    int musicVolume = 100;       // percent of the full level, for the music channel
    int effectsVolume = 100;     // percent of the full level, for the effect channels
    PresentScaling scaling = PresentScaling::Integer;
    bool linearTextures = false;      // textures magnified smoothly instead of by the nearest texel
    VsyncMode vsync = VsyncMode::On;  // waited for only on a 60 Hz display
    // The controller buttons reported as joystick buttons 1 to 4, as SDL
    // game controller buttons (A, B, X, Y by default).
    int controllerButtons[CONTROLLER_GAME_BUTTONS] = {0, 1, 2, 3};
    // Set when the game itself starts: joysticks are opened from then on, so
    // that --help or a usage error never starts the controller subsystem.
    bool joysticks = false;
    // Message boxes are written to stderr and never wait for an answer, as in a headless run,
    // also where a display could show them: set by programs nobody watches, such as the tests.
    bool boxesOnStderr = false;
};

PlatformConfig& GetPlatformConfig();

// Prepares SDL and the clock for the settings: a headless run gets SDL's
// offscreen video, dummy audio unless SDL_AUDIODRIVER is set, and the
// virtual clock. Call before any window or sound starts.
void PlatformApplyConfig();
