#include "d3d/DdsDecoder.h"

#include <cstdint>
#include <cstring>

namespace {

const size_t HEADER_BYTES = 128;  // "DDS " and the surface description
const UINT MAX_SIDE = 8192;       // as for the other image files

// The pixel format's flags.
const uint32_t HAS_ALPHA_MASK = 0x1;
const uint32_t ALPHA_ONLY = 0x2;
const uint32_t FOUR_CC = 0x4;
const uint32_t RGB = 0x40;
const uint32_t LUMINANCE = 0x20000;

uint32_t Little32(const unsigned char* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

uint32_t Code(const char (&text)[5]) { return Little32(reinterpret_cast<const unsigned char*>(text)); }

struct Surface {
    const unsigned char* header;  // the file's first byte
    const unsigned char* data;    // the first surface's top level
    size_t size;                  // bytes from data to the end of the file
    UINT width, height;
    uint32_t Field(size_t at) const { return Little32(header + at); }
};

// The bits of a channel under its mask scaled to 0..255; `none` without a mask.
unsigned char Channel(uint32_t pixel, uint32_t mask, unsigned char none) {
    if (!mask) return none;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const uint64_t top = mask >> shift;
    return static_cast<unsigned char>((((pixel & mask) >> shift) * uint64_t{255} + top / 2) / top);
}

bool DecodeUncompressed(const Surface& s, std::vector<unsigned char>& rgba) {
    const uint32_t flags = s.Field(80), bits = s.Field(88);
    if (!(flags & (RGB | LUMINANCE | ALPHA_ONLY)) || bits == 0 || bits > 32 || bits % 8) return false;
    const size_t bytesPerPixel = bits / 8;
    const size_t pixels = size_t{s.width} * s.height;
    if (s.size / bytesPerPixel < pixels) return false;
    const uint32_t red = s.Field(92), green = s.Field(96), blue = s.Field(100);
    const uint32_t alpha = (flags & (HAS_ALPHA_MASK | ALPHA_ONLY)) ? s.Field(104) : 0;
    const bool luminance = (flags & LUMINANCE) != 0;
    rgba.resize(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        uint32_t pixel = 0;
        for (size_t b = 0; b < bytesPerPixel; ++b)
            pixel |= uint32_t(s.data[i * bytesPerPixel + b]) << (8 * b);
        unsigned char* out = &rgba[i * 4];
        out[0] = Channel(pixel, red, 0);
        out[1] = luminance ? out[0] : Channel(pixel, green, 0);
        out[2] = luminance ? out[0] : Channel(pixel, blue, 0);
        out[3] = Channel(pixel, alpha, 255);
    }
    return true;
}

void Expand565(unsigned value, unsigned char* out) {
    const unsigned r = value >> 11, g = (value >> 5) & 63, b = value & 31;
    out[0] = static_cast<unsigned char>(r << 3 | r >> 2);
    out[1] = static_cast<unsigned char>(g << 2 | g >> 4);
    out[2] = static_cast<unsigned char>(b << 3 | b >> 2);
    out[3] = 255;
}

// The colour half of a block: two 5:6:5 end colours and a 2-bit choice per
// pixel among them and two between them; in DXT1 blocks whose first colour
// is not the larger, one colour between them and transparent black.
void DecodeColours(const unsigned char* block, bool fourColours, unsigned char (&out)[16][4]) {
    const unsigned c0 = block[0] | block[1] << 8, c1 = block[2] | block[3] << 8;
    unsigned char palette[4][4];
    Expand565(c0, palette[0]);
    Expand565(c1, palette[1]);
    const bool four = fourColours || c0 > c1;
    for (int i = 0; i < 3; ++i) {
        const int a = palette[0][i], b = palette[1][i];
        palette[2][i] = static_cast<unsigned char>(four ? (2 * a + b + 1) / 3 : (a + b) / 2);
        palette[3][i] = static_cast<unsigned char>(four ? (a + 2 * b + 1) / 3 : 0);
    }
    palette[2][3] = 255;
    palette[3][3] = four ? 255 : 0;
    const uint32_t choices = Little32(block + 4);
    for (int p = 0; p < 16; ++p) std::memcpy(out[p], palette[(choices >> (2 * p)) & 3], 4);
}

// DXT3: four bits of alpha per pixel.
void DecodeExplicitAlpha(const unsigned char* block, unsigned char (&out)[16][4]) {
    for (int p = 0; p < 16; ++p)
        out[p][3] = static_cast<unsigned char>(((block[p / 2] >> (4 * (p % 2))) & 15) * 17);
}

// DXT5: two end alphas and a 3-bit choice per pixel among them and six
// between them, or four between them, 0 and 255.
void DecodeInterpolatedAlpha(const unsigned char* block, unsigned char (&out)[16][4]) {
    const int a0 = block[0], a1 = block[1];
    int palette[8] = {a0, a1, 0, 0, 0, 0, 0, 255};
    if (a0 > a1) {
        for (int k = 1; k < 7; ++k) palette[k + 1] = ((7 - k) * a0 + k * a1) / 7;
    } else {
        for (int k = 1; k < 5; ++k) palette[k + 1] = ((5 - k) * a0 + k * a1) / 5;
    }
    uint64_t choices = 0;
    for (int b = 0; b < 6; ++b) choices |= uint64_t{block[2 + b]} << (8 * b);
    for (int p = 0; p < 16; ++p) out[p][3] = static_cast<unsigned char>(palette[(choices >> (3 * p)) & 7]);
}

bool DecodeBlocks(const Surface& s, uint32_t code, std::vector<unsigned char>& rgba) {
    const bool dxt1 = code == Code("DXT1");
    if (!dxt1 && code != Code("DXT3") && code != Code("DXT5")) return false;
    const size_t blockBytes = dxt1 ? 8 : 16;
    const size_t across = (s.width + 3) / 4, down = (s.height + 3) / 4;
    if (s.size / blockBytes / across < down) return false;
    rgba.resize(size_t{s.width} * s.height * 4);
    for (size_t by = 0; by < down; ++by)
        for (size_t bx = 0; bx < across; ++bx) {
            const unsigned char* block = s.data + (by * across + bx) * blockBytes;
            unsigned char pixels[16][4];
            DecodeColours(dxt1 ? block : block + 8, !dxt1, pixels);
            if (code == Code("DXT3")) DecodeExplicitAlpha(block, pixels);
            if (code == Code("DXT5")) DecodeInterpolatedAlpha(block, pixels);
            for (size_t p = 0; p < 16; ++p) {
                const size_t x = bx * 4 + p % 4, y = by * 4 + p / 4;
                if (x < s.width && y < s.height) std::memcpy(&rgba[(y * s.width + x) * 4], pixels[p], 4);
            }
        }
    return true;
}

}  // namespace

bool IsDds(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "DDS ", 4) == 0;
}

std::vector<unsigned char> DecodeDds(const std::vector<unsigned char>& bytes, UINT* width, UINT* height) {
    if (!IsDds(bytes) || bytes.size() < HEADER_BYTES) return {};
    Surface s{bytes.data(), bytes.data() + HEADER_BYTES, bytes.size() - HEADER_BYTES, 0, 0};
    s.height = s.Field(12);
    s.width = s.Field(16);
    if (s.width == 0 || s.height == 0 || s.width > MAX_SIDE || s.height > MAX_SIDE) return {};
    std::vector<unsigned char> rgba;
    const uint32_t flags = s.Field(80);
    const bool decoded = (flags & FOUR_CC) ? DecodeBlocks(s, s.Field(84), rgba) : DecodeUncompressed(s, rgba);
    if (!decoded) return {};
    *width = s.width;
    *height = s.height;
    return rgba;
}
