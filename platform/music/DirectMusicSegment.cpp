#include "music/DirectMusicSegment.h"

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
        m_chunk = performance->Decode(m_bytes);
        if (!m_chunk) return E_FAIL;
    }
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

const SoundOutput::Chunk* DirectMusicSegment::Chunk() {
    if (!m_chunk && m_kind == MIDI && m_performance && m_performance->HasSoundFont())
        m_chunk = m_performance->Decode(m_bytes);
    return m_chunk.get();
}

void DirectMusicSegment::FreeDecoded() { m_chunk.reset(); }
