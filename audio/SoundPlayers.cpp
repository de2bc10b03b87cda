#include "audio/SoundPlayers.h"

#include <new>

#include "audio/SoundBank.h"
#include "framework/MessageText.h"
#include "win/windows.h"

namespace {

void ShowError(const char* text) { MessageBoxA(nullptr, text, "Error", MB_OK); }

const char* OutOfMemory(const char* method, const char* path) {
    return MessageText("FAILED CDMusic::%s out of memory[%s]", method, path);
}

// Runs one use of the effect file at path; its failure, running out of memory
// included, is shown for the file's first failure only, and gives `failed`.
template <typename Use>
int UseEffect(const char* path, const char* method, int failed, Use use) {
    try {
        return use();
    } catch (const char* text) {
        ShowMessageTextOnce(path, text);
    } catch (const std::bad_alloc&) {
        ShowMessageTextOnce(path, OutOfMemory(method, path));
    }
    return failed;
}

// Runs the step on every player in turn; the first failure is shown and ends the run.
int OnEveryPlayer(int (CDMusic::*step)()) {
    try {
        for (CDMusic& player : g_Sound) (player.*step)();
    } catch (const char* text) {
        ShowError(text);
        return 0;
    }
    return 1;
}

}  // namespace

int SoundPlayers::InitSound() { return OnEveryPlayer(&CDMusic::Init); }

int SoundPlayers::ExitSound() { return OnEveryPlayer(&CDMusic::Release); }

int SoundPlayers::FindFreeChannel() {
    for (int channel = 1; channel < SOUND_PLAYERS; ++channel)
        if (!g_Sound[channel].IsPlaying()) return channel;
    return -1;
}

int SoundPlayers::LoadSE(const char* path) {
    return UseEffect(path, "Preload", 0, [&] { return CDMusic::Preload(path); });
}

// Effects play again and again, a shot every few frames: a failure is shown once.
int SoundPlayers::PlaySE(const char* path, int loop) {
    return UseEffect(path, "PlaySecondary", -1, [&] {
        int channel = FindFreeChannel();
        if (channel != -1) g_Sound[channel].PlaySecondary(path, loop);
        return channel;
    });
}

int SoundPlayers::StopSE(int channel) {
    if (channel < 0 || channel >= SOUND_PLAYERS) return 1;
    try {
        g_Sound[channel].Stop();
    } catch (const char* text) {
        ShowError(text);
        return 0;
    }
    return 1;
}

int SoundPlayers::PlayBGM(const char* path, int loop) {
    try {
        if (g_Sound[0].IsPlaying() == 1) g_Sound[0].Stop();
        g_Sound[0].Play(path, loop);
    } catch (const char* text) {
        ShowError(text);
        return 0;
    } catch (const std::bad_alloc&) {
        ShowError(OutOfMemory("Play", path));
        return 0;
    }
    return 1;
}

int SoundPlayers::StopBGM() {
    try {
        g_Sound[0].Stop();
    } catch (const char* text) {
        ShowError(text);
        return 0;
    }
    return 1;
}
