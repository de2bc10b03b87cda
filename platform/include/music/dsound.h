// The 3D listener and 3D buffer of the sound players' audio paths. Every
// sound is mixed at the listener's own position, so these hold their
// parameters for the caller and leave the mix centred.
#pragma once

#include "d3d/d3d8.h"
#include "music/objbase.h"

#define DS3D_IMMEDIATE 0x00000000
#define DS3D_DEFERRED 0x00000001

#define DS3DMODE_NORMAL 0x00000000
#define DS3DMODE_HEADRELATIVE 0x00000001
#define DS3DMODE_DISABLE 0x00000002

#define DSERR_INVALIDPARAM E_INVALIDARG

struct DS3DLISTENER {  // 64 bytes
    DWORD dwSize;
    D3DVECTOR vPosition;
    D3DVECTOR vVelocity;
    D3DVECTOR vOrientFront;
    D3DVECTOR vOrientTop;
    FLOAT flDistanceFactor;
    FLOAT flRolloffFactor;
    FLOAT flDopplerFactor;
};

struct DS3DBUFFER {  // 64 bytes
    DWORD dwSize;
    D3DVECTOR vPosition;
    D3DVECTOR vVelocity;
    DWORD dwInsideConeAngle;
    DWORD dwOutsideConeAngle;
    D3DVECTOR vConeOrientation;
    LONG lConeOutsideVolume;
    FLOAT flMinDistance;
    FLOAT flMaxDistance;
    DWORD dwMode;
};

// SetAllParameters wants dwSize = sizeof the structure; GetAllParameters
// returns what was last set (all zero before).
struct IDirectSound3DListener : IUnknown {
    virtual HRESULT SetAllParameters(const DS3DLISTENER* parameters, DWORD apply) = 0;
    virtual HRESULT GetAllParameters(DS3DLISTENER* parameters) = 0;
};

struct IDirectSound3DBuffer : IUnknown {
    virtual HRESULT SetAllParameters(const DS3DBUFFER* parameters, DWORD apply) = 0;
    virtual HRESULT GetAllParameters(DS3DBUFFER* parameters) = 0;
};

extern const GUID IID_IDirectSound3DListener;
extern const GUID IID_IDirectSound3DBuffer;
