#include "SoundRecorder.h"

#include "audio/SoundBank.h"

int g_SoundFrame = 0;
int g_SoundNextChannel = 1;

std::vector<SoundCall>& RecordedSounds() {
    static std::vector<SoundCall> calls;
    return calls;
}

std::vector<SoundCall>& LoadedSounds() {
    static std::vector<SoundCall> calls;
    return calls;
}

void ResetSoundRecorder() {
    RecordedSounds().clear();
    LoadedSounds().clear();
    g_SoundFrame = 0;
    g_SoundNextChannel = 1;
}

std::set<std::string> EffectsNotLoadedAt(int frame) {
    std::set<std::string> loaded;
    for (const SoundCall& load : LoadedSounds())
        if (load.frame == frame) loaded.insert(load.path);
    std::set<std::string> missed;
    for (const SoundCall& call : RecordedSounds())
        if (call.call == "PlaySE" && !loaded.count(call.path)) missed.insert(call.path);
    return missed;
}

namespace {

void Record(const char* call, const char* path, int value) {
    RecordedSounds().push_back(SoundCall{g_SoundFrame, call, path ? path : "", value});
}

}  // namespace

int InitSound() { return 1; }
int ExitSound() { return 1; }
int FindFreeChannel() { return g_SoundNextChannel; }

int LoadSE(const char* path) {
    LoadedSounds().push_back(SoundCall{g_SoundFrame, "LoadSE", path, 0});
    return 1;
}

int PlaySE(const char* path, int loop) {
    Record("PlaySE", path, loop);
    const int channel = g_SoundNextChannel;
    if (g_SoundNextChannel > 0) ++g_SoundNextChannel;
    return channel;
}

int StopSE(int channel) {
    Record("StopSE", nullptr, channel);
    return 1;
}

int PlayBGM(const char* path, int loop) {
    Record("PlayBGM", path, loop);
    return 1;
}

int StopBGM() {
    Record("StopBGM", nullptr, 0);
    return 1;
}
