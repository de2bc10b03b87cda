// The Direct3D state every device keeps alike: which render and texture-stage states exist, their
// values after creation and Reset, what a change to each affects when drawing, and which lights
// and vertex formats a device takes.
#pragma once

#include <array>

#include "d3d/d3d8.h"

// Light slots 0 to 7.
const int DEVICE_MAX_LIGHTS = 8;

// What a state change affects in a device that draws.
enum DirtyFlag : unsigned {
    DIRTY_FIXED_FUNCTION = 1u << 0,  // blending, depth, culling, fill mode
    DIRTY_TRANSFORMS = 1u << 1,
    DIRTY_MATERIAL = 1u << 2,  // material, global ambient, lighting switches
    DIRTY_LIGHTS = 1u << 3,
    DIRTY_STAGE = 1u << 4,  // stage 0 operations and alpha test
    DIRTY_SAMPLER = 1u << 5,
    DIRTY_TARGET = 1u << 6,  // the target's size
};

struct StateDefault {
    D3DRENDERSTATETYPE state;
    DWORD value;
    unsigned dirty;
};

struct StageDefault {
    D3DTEXTURESTAGESTATETYPE type;
    DWORD value;
    unsigned dirty;
};

// The entry of a known state, or null.
const StateDefault* FindRenderState(D3DRENDERSTATETYPE state);
const StageDefault* FindStageState(D3DTEXTURESTAGESTATETYPE type);

// Flat shading is not drawn: D3DRS_SHADEMODE takes only D3DSHADE_GOURAUD;
// on OpenGL ES, D3DRS_FILLMODE takes only D3DFILL_SOLID.
bool IsSupportedRenderStateValue(D3DRENDERSTATETYPE state, DWORD value);

// Every known state at its value after creation, every other one 0.
void ResetStateValues(std::array<DWORD, 256>& renderStates, std::array<DWORD, 32>& stageStates);

// A light slot after creation: directional, white diffuse, pointing along +z.
D3DLIGHT8 DefaultLight();

// Directional, point and spot lights; a point or spot light needs some attenuation and a range
// of at least 0.
bool IsSupportedLight(const D3DLIGHT8& light);

// One position (XYZ or XYZRHW) with any of normal, diffuse, specular and one texture coordinate
// pair.
bool IsSupportedFvf(DWORD fvf);

// The vertices (or indices) primitiveCount primitives of the type take; false for an unknown type.
bool PrimitiveVertexCount(D3DPRIMITIVETYPE type, UINT primitiveCount, UINT* count);
