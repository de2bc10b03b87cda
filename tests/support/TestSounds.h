// Small WAV and MIDI files built in memory for the sound tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace testsounds {

// Sound tests never reach a real device: SDL's dummy driver unless the run chose one.
inline void UseDummyAudioUnlessSet() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

// A new folder of this run's own, so that test runs side by side never share files.
inline std::filesystem::path ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zd_sound_XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

// The same for a test and the fresh process of its death test, which runs
// the test again from the start: the folder travels in `variable`.
inline std::filesystem::path ScratchFolderSharedWithChild(const char* variable) {
    if (const char* folder = getenv(variable)) return folder;
    std::filesystem::path folder = ScratchFolder();
    setenv(variable, folder.c_str(), 1);
    return folder;
}

inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A 16-bit mono tone of `milliseconds` at 22,050 Hz.
inline std::vector<uint8_t> Wav(int milliseconds, double amplitude = 0.5, int rate = 22050) {
    int frames = rate * milliseconds / 1000;
    std::vector<uint8_t> out = {'R', 'I', 'F', 'F'};
    Put32(out, 36 + frames * 2);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, rate);
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, frames * 2);
    for (int i = 0; i < frames; ++i)
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(amplitude * 32767 * std::sin(i * 0.125))));
    return out;
}

// Format 0, 480 ticks a quarter at 120 bpm: a piano chord held for `quarters`.
inline std::vector<uint8_t> Midi(int quarters = 4) {
    std::vector<uint8_t> track = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 120 bpm
                                  0x00, 0xC0, 0x00, 0x00, 0x90, 60,   100,  0x00, 64, 100, 0x00, 67, 100};
    uint32_t ticks = 480u * quarters;
    std::vector<uint8_t> delta;
    for (int shift = 21; shift > 0; shift -= 7)
        if (ticks >> shift) delta.push_back(static_cast<uint8_t>(0x80 | ((ticks >> shift) & 0x7F)));
    delta.push_back(static_cast<uint8_t>(ticks & 0x7F));
    track.insert(track.end(), delta.begin(), delta.end());
    track.insert(track.end(), {0x80, 60, 0, 0x00, 64, 0, 0x00, 67, 0, 0x00, 0xFF, 0x2F, 0x00});
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    PutBig32(out, static_cast<uint32_t>(track.size()));
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return;
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

}  // namespace testsounds
