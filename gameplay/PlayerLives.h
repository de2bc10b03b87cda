// The lives a game starts with and the lives the next stage's player starts with: the player
// reads them when it is made, and the game controller copies the player's lives back each frame.
#pragma once

const int START_LIVES = 3;

extern int g_Lives;
