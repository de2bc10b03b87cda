// The sound bank's backend in every scene test: it records every call with the frame it was
// made in, so the tests can check the exact sound schedules.
#pragma once

#include <set>
#include <string>
#include <vector>

struct SoundCall {
    int frame;
    std::string call;  // "PlaySE", "StopSE", "PlayBGM", "StopBGM"
    std::string path;  // the file, empty for the stops
    int value;         // loop flag of a play, channel of StopSE
};

// The frame number the recorder stamps on each call.
extern int g_SoundFrame;
// Channel PlaySE hands out next (counting up); -1 makes every PlaySE fail to find a channel.
extern int g_SoundNextChannel;

std::vector<SoundCall>& RecordedSounds();
// The LoadSE calls, apart from the plays and stops, with the frame each was made in; value unused.
std::vector<SoundCall>& LoadedSounds();
void ResetSoundRecorder();
// The effects played that no LoadSE made in `frame` had loaded ahead, each named once.
std::set<std::string> EffectsNotLoadedAt(int frame);
