// A route from the performance to the mix. A 3D path owns one mixer channel,
// on which the secondary segments played through it sound, and a 3D buffer;
// the default stereo path owns neither.
#pragma once

#include "music/ComObject.h"
#include "music/DirectSound3DBuffer.h"
#include "music/DirectSound3DListener.h"
#include "music/dmusici.h"

class DirectMusicPerformance;

class DirectMusicAudioPath : public ComObject<IDirectMusicAudioPath8> {
  public:
    static const int NO_CHANNEL = -1;

    // With a channel, the path holds the performance until it gives the
    // channel back in its destructor.
    DirectMusicAudioPath(DirectMusicPerformance* performance, DWORD type, int channel,
                         DirectSound3DListener* listener);
    ~DirectMusicAudioPath() override;

    HRESULT GetObjectInPath(DWORD pChannel, DWORD stage, DWORD buffer, REFGUID object, DWORD index,
                            REFGUID interfaceId, void** found) override;

    int Channel() const { return m_channel; }

  private:
    DirectMusicPerformance* m_performance;
    int m_channel;
    ComRef<DirectSound3DListener> m_listener;
    ComRef<DirectSound3DBuffer> m_buffer;  // 3D paths only
};
