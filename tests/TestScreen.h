// The picture last presented by the game's device, read back for the tests
// that check what a frame drew.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "TestPicture.h"
#include "TestTempPath.h"
#include "graphics/CDirectX8.h"

// Fills width, height and rgb (rows from the top, three bytes a pixel) from the
// device's screenshot; false, with 0 x 0 and no pixels, when none can be taken.
inline bool ReadPresentedScreen(int& width, int& height, std::vector<unsigned char>& rgb) {
    const std::string path = TestTempPath("screen.png");
    width = height = 0;
    rgb.clear();
    if (!g_DirectX8.SaveScreenshot(path.c_str())) return false;
    const bool read = LoadRgbPicture(path, width, height, rgb);
    std::remove(path.c_str());
    return read;
}
