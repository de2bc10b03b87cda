#include "PlatformImageCheck.h"

#include <stb_image.h>

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "d3d/JpegCheck.h"

namespace {

// Goes from the highest byte down: 0x80 0x02 gives 0x0280 = 640.
uint32_t Little(const std::vector<unsigned char>& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<size_t>(i)];
    return value;
}

// The size a bitmap's header claims, read here because the image reader
// refuses run-length coded bitmaps, which other readers take.
bool BitmapSize(const std::vector<unsigned char>& bytes, size_t& w, size_t& h) {
    const size_t INFO_AT = 14;
    if (bytes.size() < INFO_AT + 12 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    if (Little(bytes, INFO_AT, 4) == 12) {  // the old core header: 16-bit sides
        w = Little(bytes, INFO_AT + 4, 2);
        h = Little(bytes, INFO_AT + 6, 2);
        return true;
    }
    // A negative height marks a top-down bitmap, so the sign is dropped; llabs works in 64 bits,
    // where even -2147483648 has a positive counterpart.
    w = static_cast<size_t>(std::llabs(static_cast<int32_t>(Little(bytes, INFO_AT + 4, 4))));
    h = static_cast<size_t>(std::llabs(static_cast<int32_t>(Little(bytes, INFO_AT + 8, 4))));
    return true;
}

bool IsPng(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 4 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
}

bool IsJpeg(const std::vector<unsigned char>& bytes) {
    size_t start = 0;  // the start code may follow fill bytes
    while (start < bytes.size() && bytes[start] == 0xFF) ++start;
    return start > 0 && start < bytes.size() && bytes[start] == 0xD8;
}

}  // namespace

bool PlatformImageClaimedSize(const std::vector<unsigned char>& bytes, size_t& w, size_t& h) {
    if (BitmapSize(bytes, w, h)) return true;
    // The image reader must not read the header of a JPEG with bad tables.
    if (bytes.size() > static_cast<size_t>(INT_MAX) || (IsJpeg(bytes) && JpegHasBadHuffmanTables(bytes)))
        return false;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels))
        return false;
    w = static_cast<size_t>(width);
    h = static_cast<size_t>(height);
    return true;
}

bool PlatformImageClaimsMorePixelsThanItHolds(const std::vector<unsigned char>& bytes, size_t w, size_t h) {
    // PNG packs far more pixels into a byte than any bound worth having.
    if (IsPng(bytes)) return false;
    const size_t perByte = IsJpeg(bytes) ? PLATFORM_MAX_JPEG_PIXELS_PER_BYTE : PLATFORM_MAX_PIXELS_PER_BYTE;
    return w * h > perByte * bytes.size();
}
