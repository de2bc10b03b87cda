// A check made before an image file is decoded: its header must not claim
// more pixels than a file of its size could hold.
#pragma once

#include <cstddef>
#include <vector>

// No BMP or TGA holds more pixels per byte of file than this (a two-byte
// run-length packet covers at most 128).
const size_t PLATFORM_MAX_PIXELS_PER_BYTE = 128;

// True for a BMP or TGA whose header claims more pixels than its bytes can
// hold: a damaged file, which a reader would spend long and much memory
// filling in. False for PNG and JPEG files and for files whose header cannot
// be read at all.
bool PlatformImageClaimsMorePixelsThanItHolds(const std::vector<unsigned char>& bytes);
