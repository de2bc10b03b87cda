// What the game controller keeps for the whole game and lends to the layers below it: the common
// texture atlas, the score and high score, and the lives the next stage's player starts with.
// This is the one header of scenes/ that graphics/ and gameplay/ include; CGame holds and sets
// these through it.
#pragma once

#include "d3d/d3d8.h"

const int START_LIVES = 3;

class CGameCommon {
  public:
    // Does not release a texture loaded before; the caller releases first.
    static int SetCommonTexture(const char* path);
    static IDirect3DTexture8* GetCommonTexture();
    static int ReleaseCommonTexture();

    static int GetScore();
    // A score above the high score raises it at once, so the two always agree within a frame.
    static int SetScore(int score);
    static int GetHighScore();
    static int SetHighScore(int highScore);

  protected:
    static IDirect3DTexture8* s_commonTexture;
    static int s_score;
    static int s_highScore;
};

// The lives the next stage's player starts with.
extern int g_Lives;
