// Quads in screen pixels (pre-transformed vertices, never lit): the fades, the title's glow,
// beams and logo, the opening's veils.
#pragma once

#include "d3d/d3d8.h"

struct ScreenVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
};

const DWORD SCREEN_VERTEX_FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Quarter turns as the game writes them (a half turn is 3.1415): the angles of the four corners
// of a turning quad.
const float QUARTER_TURNS[4] = {0.0f, 1.57075f, 3.1415f, 4.71225f};

// Readies the device for screen-pixel vertices with the texture (or none) on stage 0. Flat
// pictures lie over the scene: they neither test nor write depth, so a model drawn after one in
// the same frame is not hidden behind it.
void UseScreenVertices(IDirect3DDevice8* device, IDirect3DTexture8* texture);

// A vertex at (x, y) in screen pixels with z = 0 and rhw = 1.
ScreenVertex MakeScreenVertex(float x, float y, D3DCOLOR color, float u, float v);

// Draws four vertices as a fan of two triangles with the texture (or none) on stage 0, under the
// blend factors set; every screen quad is drawn here.
void DrawScreenQuad(const ScreenVertex vertices[4], IDirect3DTexture8* texture);
// The same with the given blend factors.
void DrawScreenQuad(const ScreenVertex vertices[4], IDirect3DTexture8* texture, DWORD srcBlend,
                    DWORD destBlend);

// Covers the whole 640 x 480 screen with one colour, blended by its alpha.
void DrawScreenFill(D3DCOLOR color);
