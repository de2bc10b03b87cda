// Holds one Direct3D light index from construction to destruction; the
// lowest index no other live light holds.
#pragma once

#include <vector>

#include "d3d/d3d8.h"

class CLight {
  public:
    CLight();
    // Switches the light off and gives its index back.
    ~CLight();
    CLight(const CLight&) = delete;
    CLight& operator=(const CLight&) = delete;

    // Sets the light on the device under this index and switches it on.
    void SetLight(D3DLIGHT8 light);

    DWORD m_index;
};

// The indices held by live lights.
extern std::vector<DWORD> g_LightIndices;
