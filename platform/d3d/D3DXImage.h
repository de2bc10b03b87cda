// Decoding of texture images, apart from the device: the whole picture as
// A8R8G8B8 texels, each side scaled up to a power of two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "d3d/d3d8.h"

struct D3DXImage {
    UINT width = 0;
    UINT height = 0;
    std::vector<uint32_t> texels;  // 0xAARRGGBB, rows from the top
};

// The most texels a picture may have once its sides are rounded up: 4096 x
// 4096, eight times the side of the game's largest.
const size_t D3DX_MAX_TEXTURE_TEXELS = size_t(1) << 24;

// A BMP (opaque), TGA, PNG, JPEG or DDS image (alpha kept); false for
// anything else, including truncated and corrupt files and pictures larger
// than the bound.
bool D3DXDecodeImage(const std::vector<unsigned char>& bytes, D3DXImage* image);
