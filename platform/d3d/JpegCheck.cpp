#include "d3d/JpegCheck.h"

#include <cstddef>

namespace {

const unsigned char MARKER = 0xFF;
const unsigned char DEFINE_HUFFMAN_TABLES = 0xC4;
const unsigned char END_OF_IMAGE = 0xD9;
const size_t MAX_CODES = 256;

// Whether a marker stands alone, without a length and a segment after it:
// a stuffed zero in coded data, a restart, the image's start, TEM.
bool StandsAlone(unsigned char marker) {
    return marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// The tables of one segment, read as the image reader reads them: while the
// segment's length lasts, a class and id byte, sixteen counts, the codes.
bool SegmentHasOversizedTable(const std::vector<unsigned char>& bytes, size_t start, size_t end) {
    auto byte = [&bytes](size_t at) { return at < bytes.size() ? bytes[at] : 0; };
    for (size_t table = start; table < end;) {
        size_t codes = 0;
        for (size_t i = 1; i <= 16; ++i) codes += byte(table + i);
        if (codes > MAX_CODES) return true;
        table += 17 + codes;
    }
    return false;
}

}  // namespace

bool JpegHasOversizedHuffmanTable(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 3 || bytes[0] != MARKER || bytes[1] != 0xD8 || bytes[2] != MARKER) return false;
    // Every marker of the file, whether between segments or in the coded data of a scan.
    for (size_t at = 2; at + 1 < bytes.size();) {
        const unsigned char marker = bytes[at + 1];
        if (bytes[at] != MARKER || marker == MARKER || StandsAlone(marker)) {
            at += bytes[at] == MARKER && StandsAlone(marker) ? 2 : 1;
            continue;
        }
        if (marker == END_OF_IMAGE || at + 3 >= bytes.size()) return false;
        const size_t length = size_t{bytes[at + 2]} << 8 | bytes[at + 3];
        if (marker == DEFINE_HUFFMAN_TABLES && SegmentHasOversizedTable(bytes, at + 4, at + 2 + length))
            return true;
        at += 2 + length;
    }
    return false;
}
