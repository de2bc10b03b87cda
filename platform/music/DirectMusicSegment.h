// One loaded sound: the bytes of a WAV or Standard MIDI file. A WAV is
// decoded for the sound output when it is downloaded to a performance; MIDI
// music plays from the bytes on the performance's synthesizer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "music/ComObject.h"
#include "music/SoundOutput.h"
#include "music/dmusici.h"

class DirectMusicPerformance;

class DirectMusicSegment : public ComObject<IDirectMusicSegment8> {
  public:
    enum Kind { WAVE, MIDI };

    DirectMusicSegment(Kind kind, std::vector<uint8_t> bytes);
    ~DirectMusicSegment() override;

    HRESULT SetParam(REFGUID type, DWORD groupBits, DWORD index, MUSIC_TIME time, void* param) override;
    // A WAV is decoded to a chunk of the sound output; a MIDI file needs nothing more. A
    // silent performance takes the segment as it is.
    HRESULT Download(IUnknown* performance) override;
    // Frees the decoded sound; whatever still plays it falls silent.
    HRESULT Unload(IUnknown* performance) override;
    HRESULT SetRepeats(DWORD repeats) override;

    Kind GetKind() const { return m_kind; }
    DWORD Repeats() const { return m_repeats; }
    bool IsDownloadedTo(const DirectMusicPerformance* performance) const {
        return m_performance == performance;
    }
    // The WAV's chunk, or for MIDI played as an effect, the whole piece
    // rendered once into a chunk. Null when it cannot be decoded.
    const SoundOutput::Chunk* Chunk();
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

  private:
    void FreeDecoded();

    Kind m_kind;
    std::vector<uint8_t> m_bytes;
    DWORD m_repeats = 0;
    DirectMusicPerformance* m_performance = nullptr;  // downloaded to; it forgets us in Unload
    std::unique_ptr<SoundOutput::Chunk> m_chunk;
};
