// The user's other windows are put back where they were after the game's
// full-screen run.
#pragma once

const int MAX_WINDOW_PLACEMENTS = 100;

// Each returns whether EnumWindows succeeded.
int SaveWindowPlacements();
int RestoreWindowPlacements();
