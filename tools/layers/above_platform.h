// Compiled in front of every game source above platform/. Only the platform layer may use SDL2,
// OpenGL, the mixer, FluidSynth, fontconfig and SDL2_ttf: a name each of their headers declares
// is poisoned here, so including one of those headers in game code fails to compile.
#pragma once

#pragma GCC poison SDL_Init glClear epoxy_glClear Mix_OpenAudio fluid_synth_t FcInit TTF_Init
