// Stand-in for the sound bank until the audio work lands.
#pragma once

int InitSound();
int ExitSound();
int PlaySE(const char* path, int loop);
int StopSE(int channel);
int PlayBGM(const char* path, int loop);
int StopBGM();
