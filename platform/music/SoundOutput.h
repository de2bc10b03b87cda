// Where the sound goes: the audio device and the mixer in front of it. It
// plays decoded sounds on numbered channels, lets one source render the
// music stream, and hands every channel's sound and every finished buffer
// to the mix bus, which sums and limits them. The rest of the music code
// talks to the device only through this, so another output (the browser's)
// replaces the one file that implements it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "music/MixBus.h"

class SoundOutput {
  public:
    // A sound decoded for this output; it frees itself.
    class Chunk {
      public:
        virtual ~Chunk() = default;
    };
    // Renders 16-bit stereo into the music stream, on the output's thread.
    using MusicRender = void (*)(void* source, uint8_t* stream, int bytes);

    // Opens the device for 16-bit stereo at sampleRate (in the browser: at
    // the rate the browser's audio plays at) with a channel for
    // each volume (percent of full level, applied before the sound reaches
    // the bus), every buffer going through the bus, which must outlive the
    // output. Null when there is no device; the reason is on stderr.
    static std::unique_ptr<SoundOutput> Open(int sampleRate, const std::vector<int>& volumes, MixBus& bus);
    // Closes the device.
    virtual ~SoundOutput() = default;

    // True on a driver that takes the sound and plays it nowhere, at no
    // pace of its own (SDL's dummy driver).
    virtual bool IsDummy() const = 0;
    // Frames a second the device plays, and the music is rendered at.
    virtual int SampleRate() const = 0;
    // The soundfont that MIDI files decoded as chunks are rendered with.
    virtual void SetSoundFont(const std::string& path) = 0;
    // A WAV, or (with a soundfont set) a whole Standard MIDI file rendered
    // once. Null when the bytes cannot be decoded.
    virtual std::unique_ptr<Chunk> Decode(const std::vector<uint8_t>& bytes) = 0;
    // Starts the chunk on the channel in place of what it played; loops:
    // plays after the first, -1 without end. False when it cannot start.
    virtual bool Play(int channel, const Chunk& chunk, int loops) = 0;
    virtual void Halt(int channel) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    // The music stream's source, or none (render null); returns once the
    // old one is no longer called.
    virtual void SetMusic(MusicRender render, void* source) = 0;
};
