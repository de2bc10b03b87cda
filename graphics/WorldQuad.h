// Quads and lines in world units, transformed but never lit: the explosions, the player's shots,
// the hit sparks.
#pragma once

#include "d3d/d3d8.h"

struct WorldVertex {
    float x, y, z;
    D3DCOLOR color;
    float u, v;
};

const DWORD WORLD_VERTEX_FVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

struct WorldLineVertex {
    float x, y, z;
    D3DCOLOR color;
};

const DWORD WORLD_LINE_VERTEX_FVF = D3DFVF_XYZ | D3DFVF_DIFFUSE;

// The state world quads and lines share: the vertex format, the texture on stage 0 (or none),
// lighting off, the depth test on (hidden behind models in front) or off (drawn over all), and
// the identity world transform. With additive, what follows is added to the picture (source and
// destination factor ONE); otherwise the blend factors stay as they are.
void SetWorldDrawing(DWORD fvf, IDirect3DTexture8* texture, bool additive, bool depthTested);

// The player's shots: from the common texture, over everything, under the blend factors the
// models drawn before them leave.
void SetShotDrawing();

// Four vertices as a fan of two triangles.
void DrawWorldQuad(const WorldVertex quad[4]);

void DrawWorldLine(const WorldLineVertex line[2]);
