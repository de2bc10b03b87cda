// Image decoding for textures: BMP, TGA, PNG and JPEG through stb_image, DDS through our own decoder.
#include "d3d/D3DXImage.h"

#include <stb_image.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "PlatformImageCheck.h"
#include "d3d/DdsDecoder.h"
#include "d3d/JpegCheck.h"

namespace {

struct StbFree {
    void operator()(unsigned char* pixels) const { stbi_image_free(pixels); }
};

// Feeds the file to the image reader and notices when the reader wants
// bytes past its end: a truncated file, which the reader itself would fill
// up with zeros.
struct ImageReader {
    const std::vector<unsigned char>& bytes;
    size_t offset = 0;
    bool truncated = false;

    static int Read(void* user, char* data, int size) {
        ImageReader* r = static_cast<ImageReader*>(user);
        size_t count = std::min(static_cast<size_t>(size), r->bytes.size() - r->offset);
        if (count == 0 && size > 0) r->truncated = true;
        std::memcpy(data, r->bytes.data() + r->offset, count);
        r->offset += count;
        return static_cast<int>(count);
    }
    static void Skip(void* user, int n) {
        ImageReader* r = static_cast<ImageReader*>(user);
        long long target = static_cast<long long>(r->offset) + n;
        r->offset = static_cast<size_t>(std::clamp(target, 0LL, static_cast<long long>(r->bytes.size())));
    }
    static int Eof(void* user) {
        ImageReader* r = static_cast<ImageReader*>(user);
        return r->offset >= r->bytes.size();
    }
    static const stbi_io_callbacks CALLBACKS;
};

const stbi_io_callbacks ImageReader::CALLBACKS = {&ImageReader::Read, &ImageReader::Skip, &ImageReader::Eof};

// An uncompressed TGA shorter than its header says. The image reader takes
// such rows in one piece and leaves the missing part as zeros; compressed
// ones it reads byte by byte, which ImageReader watches.
bool IsShortUncompressedTga(const std::vector<unsigned char>& bytes) {
    const size_t HEADER = 18;
    if (bytes.size() < HEADER) return false;  // the reader refuses those itself
    int type = bytes[2];
    if (type != 1 && type != 2 && type != 3) return false;
    auto word = [&](size_t at) { return static_cast<size_t>(bytes[at] | (bytes[at + 1] << 8)); };
    size_t colorMap = bytes[1] ? word(5) * ((bytes[7] + 7u) / 8u) : 0;
    size_t pixels = word(12) * word(14) * ((bytes[16] + 7u) / 8u);
    return bytes.size() < HEADER + bytes[0] + colorMap + pixels;
}

UINT NextPowerOfTwo(UINT value) {
    UINT result = 1;
    while (result < value) result <<= 1;
    return result;
}

// Whether a picture of these sides has more texels than the bound once they
// are rounded up to powers of two, as 4097 becomes 8192.
bool RoundsTooLarge(size_t width, size_t height) {
    if (width > D3DX_MAX_TEXTURE_TEXELS || height > D3DX_MAX_TEXTURE_TEXELS) return true;
    return size_t(NextPowerOfTwo(static_cast<UINT>(width))) * NextPowerOfTwo(static_cast<UINT>(height)) >
           D3DX_MAX_TEXTURE_TEXELS;
}

// Decodes to RGBA bytes; empty for anything that is not a whole image, and for
// pictures whose header already claims more than the file holds or says they
// round up too large.
std::vector<unsigned char> DecodeRgba(const std::vector<unsigned char>& bytes, UINT* width, UINT* height) {
    if (IsDds(bytes)) return DecodeDds(bytes, width, height);
    if (JpegHasBadHuffmanTables(bytes)) return {};
    size_t claimedWidth = 0, claimedHeight = 0;
    if (PlatformImageClaimedSize(bytes, claimedWidth, claimedHeight) &&
        (PlatformImageClaimsMorePixelsThanItHolds(bytes, claimedWidth, claimedHeight) ||
         RoundsTooLarge(claimedWidth, claimedHeight)))
        return {};
    int w = 0, h = 0, channels = 0;
    ImageReader reader{bytes};
    std::unique_ptr<unsigned char, StbFree> image(
        stbi_load_from_callbacks(&ImageReader::CALLBACKS, &reader, &w, &h, &channels, 4));
    if (!image || reader.truncated || w <= 0 || h <= 0) return {};
    *width = static_cast<UINT>(w);
    *height = static_cast<UINT>(h);
    return std::vector<unsigned char>(image.get(), image.get() + static_cast<size_t>(w) * h * 4);
}

}  // namespace

bool D3DXDecodeImage(const std::vector<unsigned char>& bytes, D3DXImage* image) {
    if (bytes.empty() || IsShortUncompressedTga(bytes)) return false;
    UINT w = 0, h = 0;
    std::vector<unsigned char> rgba = DecodeRgba(bytes, &w, &h);
    if (rgba.empty()) return false;
    // Bitmaps are opaque; the other formats keep the alpha they have.
    bool bitmap = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    if (bitmap)
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;

    if (RoundsTooLarge(w, h)) return false;
    // Scaled (or copied) straight into the texels, then turned from RGBA bytes
    // into ARGB words where they lie: no third copy of a large picture is held.
    image->width = NextPowerOfTwo(w);
    image->height = NextPowerOfTwo(h);
    image->texels.resize(static_cast<size_t>(image->width) * image->height);
    unsigned char* out = reinterpret_cast<unsigned char*>(image->texels.data());
    if (image->width == w && image->height == h) {
        std::memcpy(out, rgba.data(), rgba.size());
    } else if (!stbir_resize_uint8_generic(rgba.data(), static_cast<int>(w), static_cast<int>(h), 0, out,
                                           static_cast<int>(image->width), static_cast<int>(image->height), 0,
                                           4, 3, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_TRIANGLE,
                                           STBIR_COLORSPACE_LINEAR, nullptr)) {
        return false;
    }
    std::vector<unsigned char>().swap(rgba);
    for (uint32_t& texel : image->texels) {
        unsigned char p[4];
        std::memcpy(p, &texel, sizeof(p));
        texel = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    return true;
}
