// Stands in for the sound bank in the scene tests and records every call with the frame it was
// made in, so the tests can check the exact sound schedules.
#pragma once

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
void ResetSoundRecorder();
