// Screen-space helpers shared by the player, the bullets and the stock icons:
// projecting world points onto the 640 x 480 picture and back, and drawing
// pre-transformed quads and ribbons.
#pragma once

#include "d3d/d3dx8.h"
#include "graphics/ScreenBox.h"
#include "graphics/ScreenQuad.h"

// World point to screen pixels (x, y) and depth (z), through the device's
// current view and projection and the full 640 x 480 viewport.
D3DXVECTOR3 ProjectToScreen(float x, float y, float z);
D3DXVECTOR3 UnprojectFromScreen(const D3DXVECTOR3& screen);
// The world point on the plane at depth z (world z) that shows at screen pixel (x, y).
D3DXVECTOR3 UnprojectToPlane(float x, float y, float z);

// Every pixel that the rectangle from (left, top) to (right, bottom) in the world plane at depth z
// may cover when drawn through the device's current view and projection onto the 640 x 480 picture, with a
// pixel to spare round it; the whole viewport when part of the rectangle lies behind the eye.
RECT ScreenBoxOfWorldRect(float left, float top, float right, float bottom, float z);

// True when a projected point lies outside -30 .. 670 by -30 .. 510.
bool IsOffScreen(const D3DXVECTOR3& screen);

// A two-triangle fan from the common texture, blended by source alpha.
void DrawCommonQuad(const ScreenVertex quad[4]);

// A triangle strip drawn additively (source and destination factor ONE),
// from the given texture or untextured.
void DrawGlowStrip(const ScreenVertex* vertices, int count, IDirect3DTexture8* texture);
