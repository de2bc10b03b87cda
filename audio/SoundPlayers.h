// The sound bank's operations on the twenty players of g_Sound: what the
// game plays through unless another backend is set.
#pragma once

#include "audio/SoundBackend.h"

class SoundPlayers : public SoundBackend {
  public:
    int InitSound() override;
    int ExitSound() override;
    int FindFreeChannel() override;
    int LoadSE(const char* path) override;
    int PlaySE(const char* path, int loop) override;
    int StopSE(int channel) override;
    int PlayBGM(const char* path, int loop) override;
    int StopBGM() override;
};
