#include "audio/SoundBank.h"

int InitSound() { return 1; }
int ExitSound() { return 1; }
int PlaySE(const char*, int) { return -1; }
int StopSE(int) { return 1; }
int PlayBGM(const char*, int) { return 1; }
int StopBGM() { return 1; }
