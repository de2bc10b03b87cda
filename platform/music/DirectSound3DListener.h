// The listener of the primary buffer: one per performance, shared by every
// audio path. It keeps its parameters; the mix does not move with them.
#pragma once

#include "music/ComObject.h"
#include "music/dsound.h"

class DirectSound3DListener : public ComObject<IDirectSound3DListener> {
  public:
    HRESULT SetAllParameters(const DS3DLISTENER* parameters, DWORD apply) override;
    HRESULT GetAllParameters(DS3DLISTENER* parameters) override;

  private:
    DS3DLISTENER m_parameters = {};
};
