// One tick of the game: wait for the frame's slot, read the input, run the
// scene's step, move and draw every character, draw the overlays, present.
#pragma once

const int FRAME_INTERVAL_US = 16667;
const int FPS_SAMPLE_COUNT = 10;
const char PAUSE_SOUND[] = ".\\data\\sound\\pause.wav";  // on pausing and on resuming, in every scene

enum {
    SCENE_OPENING = 0,
    SCENE_TITLE = 1,
    SCENE_GAME = 2,
};

extern int g_Scene;                           // 0 opening film, 1 title, 2 game
extern int g_Pause;                           // 1 while paused
extern int g_FrameCount;                      // frames run since start (not those abandoned by an error)
extern float g_FpsSamples[FPS_SAMPLE_COUNT];  // the last measured rates, oldest first

// Runs one frame; 0 when a thrown message text abandoned it (it was shown in
// a message box titled "Error").
int RunFrame();
