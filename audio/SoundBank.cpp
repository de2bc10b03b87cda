#include "audio/SoundBank.h"

#include "framework/MessageText.h"
#include "win/windows.h"

CDMusic g_Sound[SOUND_PLAYERS];

namespace {

void ShowError(const char* text) { MessageBoxA(nullptr, text, "Error", MB_OK); }

}  // namespace

int InitSound() {
    try {
        for (CDMusic& player : g_Sound) player.Init();
    } catch (const char* text) {
        ShowError(text);
        return 0;
    }
    return 1;
}

int ExitSound() {
    try {
        for (CDMusic& player : g_Sound) player.Release();
    } catch (const char* text) {
        ShowError(text);
        return 0;
    }
    return 1;
}

int FindFreeChannel() {
    for (int channel = 1; channel < SOUND_PLAYERS; ++channel)
        if (!g_Sound[channel].IsPlaying()) return channel;
    return -1;
}

int LoadSE(const char* path) {
    try {
        return CDMusic::Preload(path);
    } catch (const char* text) {
        ShowMessageTextOnce(path, text);
        return 0;
    }
}

int PlaySE(const char* path, int loop) {
    try {
        int channel = FindFreeChannel();
        if (channel == -1) return -1;
        g_Sound[channel].PlaySecondary(path, loop);
        return channel;
    } catch (const char* text) {
        ShowMessageTextOnce(path, text);  // effects play again and again, a shot every few frames
        return -1;
    }
}

int StopSE(int channel) {
    if (channel < 0 || channel >= SOUND_PLAYERS) return 1;
    try {
        g_Sound[channel].Stop();
    } catch (const char* text) {
        ShowError(text);
        return 0;
    }
    return 1;
}

int PlayBGM(const char* path, int loop) {
    try {
        if (g_Sound[0].IsPlaying() == 1) g_Sound[0].Stop();
        g_Sound[0].Play(path, loop);
    } catch (const char* text) {
        ShowError(text);
        return 0;
    }
    return 1;
}

int StopBGM() {
    try {
        g_Sound[0].Stop();
    } catch (const char* text) {
        ShowError(text);
        return 0;
    }
    return 1;
}
