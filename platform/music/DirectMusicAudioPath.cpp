/*
 * Each path that has a mixer channel keeps the performance alive, gives the channel back when it
 * goes, and answers requests for its listener or 3D buffer.
 */
#include "music/DirectMusicAudioPath.h"

#include "music/DirectMusicPerformance.h"

DirectMusicAudioPath::DirectMusicAudioPath(DirectMusicPerformance* performance, DWORD type, int channel,
                                           DirectSound3DListener* listener)
    : m_performance(channel == NO_CHANNEL ? nullptr : performance), m_channel(channel), m_listener(listener) {
    if (m_performance) m_performance->AddRef();
    // Objects start with one reference, so Adopt takes that one over and adds none.
    if (type == DMUS_APATH_DYNAMIC_3D)
        m_buffer = ComRef<DirectSound3DBuffer>::Adopt(new DirectSound3DBuffer());
}

DirectMusicAudioPath::~DirectMusicAudioPath() {
    if (!m_performance) return;
    // The channel goes back before the Release, which may destroy the performance.
    m_performance->FreeChannel(m_channel);
    m_performance->Release();
}

HRESULT DirectMusicAudioPath::GetObjectInPath(DWORD, DWORD stage, DWORD buffer, REFGUID, DWORD index,
                                              REFGUID interfaceId, void** found) {
    if (!found) return E_POINTER;
    *found = nullptr;
    // Only the first buffer and object exist, so an index of 1 is not found.
    if (buffer != 0 || index != 0) return DMUS_E_NOT_FOUND;
    if (stage == DMUS_PATH_PRIMARY_BUFFER && interfaceId == IID_IDirectSound3DListener && m_listener) {
        *found = static_cast<IDirectSound3DListener*>(m_listener.Share());
        return S_OK;
    }
    if (stage == DMUS_PATH_BUFFER && interfaceId == IID_IDirectSound3DBuffer && m_buffer) {
        *found = static_cast<IDirectSound3DBuffer*>(m_buffer.Share());
        return S_OK;
    }
    return DMUS_E_NOT_FOUND;
}
