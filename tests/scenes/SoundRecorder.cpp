#include "SoundRecorder.h"

#include <gtest/gtest.h>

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
    // A stop passes a null path, which is stored as an empty string because std::string can't be
    // built from null.
    RecordedSounds().push_back(SoundCall{g_SoundFrame, call, path ? path : "", value});
}

class SoundRecorder : public SoundBackend {
  public:
    int InitSound() override { return 1; }
    int ExitSound() override { return 1; }
    int FindFreeChannel() override { return g_SoundNextChannel; }

    int LoadSE(const char* path) override {
        LoadedSounds().push_back(SoundCall{g_SoundFrame, "LoadSE", path, 0});
        return 1;
    }

    int PlaySE(const char* path, int loop) override {
        Record("PlaySE", path, loop);
        const int channel = g_SoundNextChannel;
        if (g_SoundNextChannel > 0) ++g_SoundNextChannel;
        return channel;
    }

    int StopSE(int channel) override {
        Record("StopSE", nullptr, channel);
        return 1;
    }

    int PlayBGM(const char* path, int loop) override {
        Record("PlayBGM", path, loop);
        return 1;
    }

    int StopBGM() override {
        Record("StopBGM", nullptr, 0);
        return 1;
    }
};

// Every scene test plays its sound into the recorder, none into the sound players.
class RecorderEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { SetSoundBackend(&m_recorder); }
    void TearDown() override { SetSoundBackend(nullptr); }

  private:
    SoundRecorder m_recorder;
};

[[maybe_unused]] const ::testing::Environment* const s_environment =
    ::testing::AddGlobalTestEnvironment(new RecorderEnvironment);

}  // namespace
