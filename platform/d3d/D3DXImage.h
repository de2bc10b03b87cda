// Decoding of texture images, apart from the device: the whole picture as
// A8R8G8B8 texels, each side scaled up to a power of two.
#pragma once

#include <cstdint>
#include <vector>

#include "d3d/d3d8.h"

struct D3DXImage {
    UINT width = 0;
    UINT height = 0;
    std::vector<uint32_t> texels;  // 0xAARRGGBB, rows from the top
};

// A BMP (opaque), TGA, PNG, JPEG or DDS image (alpha kept); false for
// anything else, including truncated and corrupt files.
bool D3DXDecodeImage(const std::vector<unsigned char>& bytes, D3DXImage* image);
