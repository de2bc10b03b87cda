// A check made before an image file is decoded: its header must not claim
// more pixels than a file of its size could hold.
#pragma once

#include <cstddef>
#include <vector>

// No BMP or TGA holds more pixels per byte of file than this (a two-byte
// run-length packet covers at most 128).
const size_t PLATFORM_MAX_PIXELS_PER_BYTE = 128;
// A JPEG codes each 8 x 8 block of each of its components in two bits at
// the least (the shortest codes for no change and for the block's end):
// 256 pixels a byte, here with room to spare.
const size_t PLATFORM_MAX_JPEG_PIXELS_PER_BYTE = 1024;

// The sides a BMP, TGA, PNG or JPEG image's header claims; false when it
// cannot be read.
bool PlatformImageClaimedSize(const std::vector<unsigned char>& bytes, size_t& w, size_t& h);
// True for a BMP, TGA or JPEG whose header claims, as the sides w x h that
// PlatformImageClaimedSize read from it, more pixels than its bytes can hold:
// a damaged file, which a reader would spend long and much memory filling in.
// False for PNG files.
bool PlatformImageClaimsMorePixelsThanItHolds(const std::vector<unsigned char>& bytes, size_t w, size_t h);
