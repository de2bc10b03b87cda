/*
 * Holds a sound file's bytes and the chunk decoded from them, and ties both to one performance at
 * a time. Download decodes a WAV and registers the segment; Unload frees the chunk and takes the
 * segment off that list. The destructor unloads too, since the performance keeps only a plain
 * pointer.
 */
#include "music/DirectMusicSegment.h"

#include <SDL_mixer.h>

#include "music/DirectMusicPerformance.h"

DirectMusicSegment::DirectMusicSegment(Kind kind, std::vector<uint8_t> bytes)
    : m_kind(kind), m_bytes(std::move(bytes)) {}

DirectMusicSegment::~DirectMusicSegment() {
    if (m_performance) Unload(m_performance);
}

HRESULT DirectMusicSegment::SetParam(REFGUID type, DWORD, DWORD, MUSIC_TIME, void*) {
    return type == GUID_StandardMIDIFile ? S_OK : DMUS_E_TYPE_UNSUPPORTED;
}

HRESULT DirectMusicSegment::Download(IUnknown* target) {
    auto* performance = dynamic_cast<DirectMusicPerformance*>(target);
    if (!performance) return E_INVALIDARG;
    if (!performance->IsInitialised()) return DMUS_E_NOT_INIT;
    if (m_performance == performance) return S_OK;
    if (m_performance) Unload(m_performance);
    if (performance->HasAudio() && m_kind == WAVE) {
        // The final 1 makes the mixer free the SDL_RWops, also when decoding fails.
        m_chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(m_bytes.data(), static_cast<int>(m_bytes.size())), 1);
        if (!m_chunk) return E_FAIL;
    }
    // Set only after decoding has worked, so a failed download leaves the segment belonging to no
    // performance.
    m_performance = performance;
    performance->Remember(this);
    return S_OK;
}

HRESULT DirectMusicSegment::Unload(IUnknown* target) {
    auto* performance = dynamic_cast<DirectMusicPerformance*>(target);
    if (!performance) return E_INVALIDARG;
    if (performance != m_performance) return S_FALSE;  // nothing to unload: stopping twice is harmless
    FreeDecoded();
    m_performance->Forget(this);
    m_performance = nullptr;
    return S_OK;
}

HRESULT DirectMusicSegment::SetRepeats(DWORD repeats) {
    m_repeats = repeats;
    return S_OK;
}

Mix_Chunk* DirectMusicSegment::Chunk() {
    // MIDI is rendered on first use as an effect, and later calls return the same chunk until
    // Unload.
    if (!m_chunk && m_kind == MIDI && m_performance && m_performance->HasSoundFont())
        m_chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(m_bytes.data(), static_cast<int>(m_bytes.size())), 1);
    return m_chunk;
}

void DirectMusicSegment::FreeDecoded() {
    if (m_chunk) Mix_FreeChunk(m_chunk);
    m_chunk = nullptr;
}
