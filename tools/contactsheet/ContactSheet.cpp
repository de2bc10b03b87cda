// Lays pictures of one size side by side, three to a row at half size, into one PNG, so a
// minute of headless play can be seen at a glance.
//
//   zephyrdash-contact-sheet SHEET.png PICTURE.png...
#include <cstdio>
#include <memory>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

const int COLUMNS = 3;
const int GAP = 4;
const unsigned char GAP_GREY = 64;
const int CHANNELS = 3;

struct Picture {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
};

bool Load(const char* path, Picture& picture) {
    int channels = 0;
    picture.pixels.reset(stbi_load(path, &picture.width, &picture.height, &channels, CHANNELS));
    if (!picture.pixels) {
        std::fprintf(stderr, "zephyrdash-contact-sheet: cannot read %s: %s\n", path, stbi_failure_reason());
        return false;
    }
    return true;
}

// Each cell pixel is the mean of the 2 x 2 picture pixels it covers.
void PasteHalfSize(const Picture& picture, std::vector<unsigned char>& sheet, int sheetWidth, int left,
                   int top) {
    const unsigned char* source = picture.pixels.get();
    for (int y = 0; y < picture.height / 2; ++y) {
        for (int x = 0; x < picture.width / 2; ++x) {
            for (int c = 0; c < CHANNELS; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        sum += source[((2 * y + dy) * picture.width + 2 * x + dx) * CHANNELS + c];
                    }
                }
                sheet[((top + y) * sheetWidth + left + x) * CHANNELS + c] = static_cast<unsigned char>(sum / 4);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: zephyrdash-contact-sheet SHEET.png PICTURE.png...\n");
        return 2;
    }
    std::vector<Picture> pictures(static_cast<size_t>(argc - 2));
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (!Load(argv[i + 2], pictures[i])) return 1;
        if (pictures[i].width != pictures[0].width || pictures[i].height != pictures[0].height) {
            std::fprintf(stderr, "zephyrdash-contact-sheet: %s is not the size of %s\n", argv[i + 2], argv[2]);
            return 1;
        }
    }
    const int count = static_cast<int>(pictures.size());
    const int columns = count < COLUMNS ? count : COLUMNS;
    const int rows = (count + columns - 1) / columns;
    const int cellWidth = pictures[0].width / 2;
    const int cellHeight = pictures[0].height / 2;
    const int width = columns * cellWidth + (columns + 1) * GAP;
    const int height = rows * cellHeight + (rows + 1) * GAP;
    std::vector<unsigned char> sheet(static_cast<size_t>(width) * height * CHANNELS, GAP_GREY);
    for (int i = 0; i < count; ++i) {
        PasteHalfSize(pictures[i], sheet, width, GAP + (i % columns) * (cellWidth + GAP),
                      GAP + (i / columns) * (cellHeight + GAP));
    }
    if (!stbi_write_png(argv[1], width, height, CHANNELS, sheet.data(), width * CHANNELS)) {
        std::fprintf(stderr, "zephyrdash-contact-sheet: cannot write %s\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
