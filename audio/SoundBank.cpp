#include "audio/SoundBank.h"

#include "audio/SoundPlayers.h"

CDMusic g_Sound[SOUND_PLAYERS];

namespace {

SoundPlayers s_players;
SoundBackend* s_backend = &s_players;

}  // namespace

void SetSoundBackend(SoundBackend* backend) { s_backend = backend ? backend : &s_players; }

int InitSound() { return s_backend->InitSound(); }
int ExitSound() { return s_backend->ExitSound(); }
int FindFreeChannel() { return s_backend->FindFreeChannel(); }
int LoadSE(const char* path) { return s_backend->LoadSE(path); }
int PlaySE(const char* path, int loop) { return s_backend->PlaySE(path, loop); }
int StopSE(int channel) { return s_backend->StopSE(channel); }
int PlayBGM(const char* path, int loop) { return s_backend->PlayBGM(path, loop); }
int StopBGM() { return s_backend->StopBGM(); }
