// What the sound bank's operations (SoundBank.h) play through: the game's
// twenty sound players, or a stand-in a test puts in their place.
#pragma once

class SoundBackend {
  public:
    virtual ~SoundBackend() = default;

    virtual int InitSound() = 0;
    virtual int ExitSound() = 0;
    virtual int FindFreeChannel() = 0;
    virtual int LoadSE(const char* path) = 0;
    virtual int PlaySE(const char* path, int loop) = 0;
    virtual int StopSE(int channel) = 0;
    virtual int PlayBGM(const char* path, int loop) = 0;
    virtual int StopBGM() = 0;
};
