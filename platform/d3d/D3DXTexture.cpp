// Texture loading: ".bmp" and ".tga" images through stb_image.
#include <stb_image.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "PlatformPath.h"
#include "d3d/d3dx8.h"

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

bool ReadFile(const std::string& path, std::vector<unsigned char>* bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

// The image reader also knows PNG, which textures never are.
bool IsPng(const std::vector<unsigned char>& bytes) {
    return bytes.size() >= 4 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
}

// RGBA bytes into A8R8G8B8 texels (bytes B, G, R, A).
HRESULT FillTexture(IDirect3DTexture8* texture, const unsigned char* rgba, UINT width, UINT height) {
    D3DLOCKED_RECT locked;
    HRESULT result = texture->LockRect(0, &locked, nullptr, 0);
    if (FAILED(result)) return result;
    for (UINT y = 0; y < height; ++y) {
        uint8_t* row = static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.Pitch;
        const unsigned char* source = rgba + static_cast<size_t>(y) * width * 4;
        for (UINT x = 0; x < width; ++x, source += 4) {
            row[x * 4 + 0] = source[2];
            row[x * 4 + 1] = source[1];
            row[x * 4 + 2] = source[0];
            row[x * 4 + 3] = source[3];
        }
    }
    return texture->UnlockRect(0);
}

}  // namespace

HRESULT D3DXCreateTextureFromFileA(IDirect3DDevice8* device, const char* path, IDirect3DTexture8** texture) {
    if (!device || !path || !texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    std::vector<unsigned char> bytes;
    if (!ReadFile(PlatformResolvePath(path), &bytes) || IsPng(bytes) || IsShortUncompressedTga(bytes))
        return D3DXERR_INVALIDDATA;

    int width = 0, height = 0, channels = 0;
    ImageReader reader{bytes};
    std::unique_ptr<unsigned char, StbFree> image(
        stbi_load_from_callbacks(&ImageReader::CALLBACKS, &reader, &width, &height, &channels, 4));
    if (!image || reader.truncated || width <= 0 || height <= 0) return D3DXERR_INVALIDDATA;
    UINT w = static_cast<UINT>(width), h = static_cast<UINT>(height);
    // Only TGA images carry the alpha the game blends with; bitmaps are opaque.
    bool bitmap = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
    if (bitmap)
        for (size_t i = 3; i < static_cast<size_t>(w) * h * 4; i += 4) image.get()[i] = 255;

    UINT textureW = NextPowerOfTwo(w), textureH = NextPowerOfTwo(h);
    std::vector<unsigned char> scaled;
    const unsigned char* texels = image.get();
    if (textureW != w || textureH != h) {
        scaled.resize(static_cast<size_t>(textureW) * textureH * 4);
        int ok = stbir_resize_uint8_generic(image.get(), width, height, 0, scaled.data(),
                                            static_cast<int>(textureW), static_cast<int>(textureH), 0, 4, 3,
                                            0, STBIR_EDGE_CLAMP, STBIR_FILTER_TRIANGLE,
                                            STBIR_COLORSPACE_LINEAR, nullptr);
        if (!ok) return D3DXERR_INVALIDDATA;
        texels = scaled.data();
    }

    IDirect3DTexture8* created = nullptr;
    HRESULT result =
        device->CreateTexture(textureW, textureH, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &created);
    if (FAILED(result)) return result;
    result = FillTexture(created, texels, textureW, textureH);
    if (FAILED(result)) {
        created->Release();
        return result;
    }
    *texture = created;
    return D3D_OK;
}
