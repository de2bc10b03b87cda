// Stand-in for the device wrapper until the graphics work lands; the frame
// driver and start-up call these names.
#pragma once

#include "win/wintypes.h"

class CDirectX8 {
public:
    int Init(HWND window);
    int Release();
    int BeginRender();
    int EndRender();
    int SaveScreenshot(const char* path);
};

extern CDirectX8 g_DirectX8;
