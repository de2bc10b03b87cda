// Entry points of our device beyond the Direct3D-style interface.
#pragma once

#include <cstdint>

#include "d3d/d3d8.h"

struct SDL_Window;

// Makes a device straight on an SDL window with OpenGL enabled (tests and
// tools that have no game window). D3DERR_NOTAVAILABLE without OpenGL 3.3.
HRESULT D3DCreateDeviceOnSdlWindow(SDL_Window* window, D3DPRESENT_PARAMETERS* params,
                                   IDirect3DDevice8** device);

// Makes the device that draws nothing (NullDirect3DDevice8): state, answers and
// textures as on the drawing device, no window or OpenGL needed.
HRESULT D3DCreateNullDevice(IDirect3DDevice8** device);

// Writes the picture the device last presented, at the back-buffer size, as
// an opaque PNG file. D3DERR_INVALIDCALL when nothing was presented yet,
// E_FAIL when the file cannot be written.
HRESULT D3DSavePresentedPicture(IDirect3DDevice8* device, const char* pngPath);

// TRUE when presenting waits for the display (vsync on a 60 Hz display), so
// that the display paces the frames; sets the microseconds the presents
// waited since the last call (0 when presenting does not wait).
BOOL D3DTakePresentWait(IDirect3DDevice8* device, DWORD* waitMicroseconds);

// What the device has drawn since it was made: draw calls, and the bytes of
// vertices and indices uploaded (streamed for draws, and copied into vertex
// and index buffers). D3DERR_INVALIDCALL for a device that does not count.
HRESULT D3DGetDrawCounters(IDirect3DDevice8* device, uint64_t* draws, uint64_t* streamedBytes);

// The fragments the device's scenes shaded (fragment-shader invocations
// between BeginScene and EndScene) since the last call, waiting for their
// drawing to finish; the first call starts the counting and gives 0.
// D3DERR_NOTAVAILABLE where the GL cannot count them, D3DERR_INVALIDCALL
// for a device that does not draw.
HRESULT D3DTakeShadedFragments(IDirect3DDevice8* device, uint64_t* fragments);

// Draws what the device has gathered and not drawn yet (screen-space quads
// wait to be drawn together), so that the target's pixels can be read back
// in the middle of a scene. D3DERR_INVALIDCALL for a device that does not draw.
HRESULT D3DFlushDrawing(IDirect3DDevice8* device);

// Limits the draws that follow to the pixels of rect (target pixels, right
// and bottom excluded), or lets them reach the whole target again when rect
// is null; clears and presents are never limited. An empty rect lets no
// draw through. D3DERR_INVALIDCALL for a rect whose right or bottom is left
// of or above its left or top, and for a device that does not draw.
HRESULT D3DSetScissorRect(IDirect3DDevice8* device, const RECT* rect);
