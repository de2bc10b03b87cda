// The game's twenty sound players and the operations the rest of the game
// plays sound with. Each operation shows a player's failure in a message box
// and reports it, so a sound problem never stops the game.
#pragma once

#include "audio/CDMusic.h"
#include "audio/SoundBackend.h"

const int SOUND_PLAYERS = 20;  // player 0 plays the music, 1 to 19 the effects

extern CDMusic g_Sound[SOUND_PLAYERS];

// Init() on every player in turn; 1, or 0 after the first failure.
int InitSound();
// Release() on every player; 1, or 0 after a failure.
int ExitSound();
// The first effect player (1 to 19) that is not playing, or -1.
int FindFreeChannel();
// Reads and decodes an effect ahead, so that its plays read nothing; 1, or
// 0 when it failed (reported once per file, as the failures of its plays).
int LoadSE(const char* path);
// The channel the effect plays on, or -1 when none is free or it failed.
int PlaySE(const char* path, int loop);
// A channel outside 0 to 19 (the -1 of a dropped effect) does nothing.
int StopSE(int channel);
// Stops the music if it plays, then plays the new piece; 1, or 0 after a failure.
int PlayBGM(const char* path, int loop);
int StopBGM();

// Where the operations above go from now on; null puts the players of
// g_Sound back. The backend must stay until it is replaced.
void SetSoundBackend(SoundBackend* backend);
