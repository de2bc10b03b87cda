// Reads a picture file (a screenshot the game or the device wrote) for the
// tests that look at what was drawn. The image reader is the one the game's
// texture loading is built with, which also reads PNG.
#pragma once

#include <stb_image.h>

#include <string>
#include <vector>

// Fills width, height and rgb (rows from the top, three bytes a pixel) from the
// file; false, with 0 x 0 and no pixels, when it cannot be read.
inline bool LoadRgbPicture(const std::string& path, int& width, int& height,
                           std::vector<unsigned char>& rgb) {
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (!pixels) {
        width = height = 0;
        rgb.clear();
        return false;
    }
    rgb.assign(pixels, pixels + width * height * 3);
    stbi_image_free(pixels);
    return true;
}
