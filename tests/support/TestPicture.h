// A picture the tests look at: a screenshot file the game or the device wrote, or the picture
// the game's device presented last. The image reader is the one the game's texture loading is
// built with, which also reads PNG.
#pragma once

#include <stb_image.h>

#include <string>
#include <vector>

struct TestPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows from the top, three bytes a pixel

    bool Loaded() const { return width > 0; }

    // Channel c (0 red, 1 green, 2 blue) of a pixel, 0..255; -1 outside the picture (and so
    // when nothing was read).
    int Channel(int x, int y, int c) const {
        return Inside(x, y) ? rgb[(static_cast<size_t>(y) * width + x) * 3 + c] : -1;
    }
    // The red, green and blue of a pixel.
    int Red(int x, int y) const { return Channel(x, y, 0); }
    int Green(int x, int y) const { return Channel(x, y, 1); }
    int Blue(int x, int y) const { return Channel(x, y, 2); }
    // Mean of red, green and blue at a pixel; -1 outside the picture.
    int Brightness(int x, int y) const {
        if (!Inside(x, y)) return -1;
        return (Red(x, y) + Green(x, y) + Blue(x, y)) / 3;
    }
    // Whether a pixel shows anything at all: not pure black (false outside the picture).
    bool Lit(int x, int y) const { return Red(x, y) > 0 || Green(x, y) > 0 || Blue(x, y) > 0; }
    // The pixels over [x0, x1) x [y0, y1) that are not pure black.
    int LitPixels(int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) count += Lit(x, y);
        return count;
    }
    // Mean of the three channels over [x0, x1) x [y0, y1).
    double MeanBrightness(int x0, int y0, int x1, int y1) const {
        double sum = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                for (int c = 0; c < 3; c++) sum += Channel(x, y, c);
        return sum / (3.0 * (x1 - x0) * (y1 - y0));
    }

    // The picture in the file; 0 x 0 with no pixels when it cannot be read.
    static TestPicture Load(const std::string& path) {
        TestPicture picture;
        int channels = 0;
        unsigned char* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 3);
        if (!pixels) return TestPicture();
        picture.rgb.assign(pixels, pixels + picture.width * picture.height * 3);
        stbi_image_free(pixels);
        return picture;
    }

  private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};
