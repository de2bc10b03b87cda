// The 3D buffer of one 3D audio path. It keeps its parameters; the sound
// of the path is mixed centred whatever they say.
#pragma once

#include "music/ComObject.h"
#include "music/dsound.h"

class DirectSound3DBuffer : public ComObject<IDirectSound3DBuffer> {
  public:
    HRESULT SetAllParameters(const DS3DBUFFER* parameters, DWORD apply) override;
    HRESULT GetAllParameters(DS3DBUFFER* parameters) override;

  private:
    DS3DBUFFER m_parameters = {};
};
