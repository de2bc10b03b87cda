// Where a saved picture goes: a PNG file on the desktop; in the browser the
// file is also handed to the player as a download.
#pragma once

#include <cstdint>
#include <vector>

// Writes the whole PNG file; false when it could not be written whole.
bool WritePictureFile(const char* path, const std::vector<uint8_t>& png);
