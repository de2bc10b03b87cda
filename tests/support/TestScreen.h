// The picture last presented by the game's device, read back for the tests
// that check what a frame drew.
#pragma once

#include <cstdio>
#include <string>

#include "TestPicture.h"
#include "TestTempPath.h"
#include "graphics/CDirectX8.h"

// The device's screenshot; 0 x 0 with no pixels when none can be taken.
inline TestPicture ReadPresentedScreen() {
    const std::string path = TestTempPath("screen.png");
    if (!g_DirectX8.SaveScreenshot(path.c_str())) return TestPicture();
    TestPicture picture = TestPicture::Load(path);
    std::remove(path.c_str());
    return picture;
}
