// DirectDraw surface files, as other tools write textures: the first
// surface's top level, uncompressed (any RGB, luminance or alpha masks of 8
// to 32 bits) or block compressed (DXT1, DXT3, DXT5), decoded to RGBA.
#pragma once

#include <vector>

#include "d3d/d3d8.h"

// Whether the bytes begin as a DDS file does.
bool IsDds(const std::vector<unsigned char>& bytes);
// RGBA bytes, rows from the top; empty for a damaged, cut or unsupported file.
std::vector<unsigned char> DecodeDds(const std::vector<unsigned char>& bytes, UINT* width, UINT* height);
