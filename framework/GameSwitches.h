// The game's switches, toggled by function keys in the main window and read by every layer, so
// they are kept in the lowest layer that reads them.
#pragma once

extern int g_Fps60;     // 1: 60 FPS mode, 0: 30 FPS mode (every second frame drawn); F1
extern int g_HitCheck;  // 1: the player's hit checks run; F12
extern int g_ShowFps;   // the frame-rate readout; F2
