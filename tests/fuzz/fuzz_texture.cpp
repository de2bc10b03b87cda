// Feeds arbitrary bytes to the texture image decoder (BMP, TGA, PNG, JPEG, DDS).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "d3d/D3DXImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<unsigned char> bytes(data, data + size);
    D3DXImage image;
    if (D3DXDecodeImage(bytes, &image) && image.texels.size() != size_t(image.width) * image.height)
        __builtin_trap();
    return 0;
}
