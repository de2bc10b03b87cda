// The one Direct3D device of the program: creation, the fixed render states,
// the camera and projection, and the bracketing of every drawn frame.
#pragma once

#include <cstdint>

#include "d3d/d3dx8.h"

// The vertical field of view, in radians, of the camera every scene sets (pi / 4).
const float CAMERA_FOV_Y = 0.7853982f;

class CDirectX8 {
  public:
    // Creates the Direct3D object and the device on the window; throws a
    // message text on failure.
    int Init(HWND window);
    // Fixed render states, view and default projection; run by Init and
    // after every device reset.
    int InitDevice();
    int Release();
    // 1 when the frame may be drawn, 0 while the device is lost or in the
    // frame that reset it.
    int BeginRender();
    // 1 when the frame was presented, else 0.
    int EndRender();
    int SetView(float eyeX, float eyeY, float eyeZ, float atX, float atY, float atZ, float upX, float upY,
                float upZ);
    // fovY in radians; the aspect ratio comes from the window's client area.
    int SetProjection(float fovY, float zNear, float zFar);
    // Writes the 640 x 480 picture last presented as a PNG file; 1 on
    // success, 0 when there is no device, nothing was presented yet or the
    // file cannot be written.
    int SaveScreenshot(const char* path);
    // 1 when presenting waits for the display and so paces the frames; sets
    // the microseconds the presents waited since the last call (0 when not).
    int TakePresentWait(int64_t* waitedUs);
    // Draw calls and streamed bytes since the device was made; 0 (and both
    // left at 0) when the device does not count them.
    int GetDrawCounters(uint64_t* draws, uint64_t* streamedBytes);
    // The fragments shaded since the last call, once the drawing is done;
    // the first call starts the counting. 0 when the device cannot count them.
    int TakeShadedFragments(uint64_t* fragments);

    // Shared by every part that draws.
    static IDirect3D8* s_d3d;
    static IDirect3DDevice8* s_device;
    static D3DPRESENT_PARAMETERS s_presentParams;
    static D3DXVECTOR3 s_eye;
    static D3DXVECTOR3 s_lookAt;
    static D3DXVECTOR3 s_up;
    static D3DXMATRIX s_view;        // as last set on the device
    static D3DXMATRIX s_projection;  // as last set on the device

  private:
    int HandleLostDevice();

    HWND m_window = nullptr;
    int m_sceneBegun = 0;
};

extern CDirectX8 g_DirectX8;
