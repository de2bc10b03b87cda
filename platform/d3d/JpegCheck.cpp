#include "d3d/JpegCheck.h"

#include <cstddef>

namespace {

const unsigned char MARKER = 0xFF;
const unsigned char START_OF_IMAGE = 0xD8;
const unsigned char END_OF_IMAGE = 0xD9;
const unsigned char DEFINE_HUFFMAN_TABLES = 0xC4;
const unsigned char START_OF_SCAN = 0xDA;
const unsigned char BASELINE = 0xC0, EXTENDED = 0xC1, PROGRESSIVE = 0xC2;
const size_t MAX_CODES = 256;
const int TABLE_IDS = 4;

// Whether a marker stands alone, without a length and a segment after it:
// a stuffed zero in coded data, a restart, the image's start, TEM.
bool StandsAlone(unsigned char marker) {
    return marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= START_OF_IMAGE);
}

// The file read as the image reader reads it: bytes past its end read as 0.
struct Reader {
    const std::vector<unsigned char>& bytes;
    unsigned char At(size_t at) const { return at < bytes.size() ? bytes[at] : 0; }
};

struct Tables {
    bool defined[2][TABLE_IDS] = {};  // by class (DC, AC) and id
    bool progressive = false;         // as the frame's header says
};

// The tables of one segment, read as the image reader reads them: while the
// segment's length lasts, a class and id byte, sixteen counts, the codes.
bool DefineTables(const Reader& in, size_t start, size_t end, Tables& tables) {
    for (size_t table = start; table < end;) {
        const unsigned char kind = in.At(table);
        size_t codes = 0;
        for (size_t i = 1; i <= 16; ++i) codes += in.At(table + i);
        if (codes > MAX_CODES) return false;
        if (kind >> 4 <= 1 && (kind & 15) < TABLE_IDS) tables.defined[kind >> 4][kind & 15] = true;
        table += 17 + codes;
    }
    return true;
}

// A scan decodes each of its components with the DC and AC tables its header
// names; a progressive one with the DC table only when its spectral selection
// starts at 0, else with the AC table only. Those tables must be defined.
bool ScanTablesDefined(const Reader& in, size_t start, const Tables& tables) {
    const size_t components = in.At(start);
    const bool selectsDc = in.At(start + 1 + 2 * components) == 0;
    const bool dc = !tables.progressive || selectsDc, ac = !tables.progressive || !selectsDc;
    for (size_t c = 0; c < components; ++c) {
        const unsigned char ids = in.At(start + 2 + 2 * c);
        const int dcId = ids >> 4, acId = ids & 15;
        if (dc && (dcId >= TABLE_IDS || !tables.defined[0][dcId])) return false;
        if (ac && (acId >= TABLE_IDS || !tables.defined[1][acId])) return false;
    }
    return true;
}

}  // namespace

bool JpegHasBadHuffmanTables(const std::vector<unsigned char>& bytes) {
    // The start of the image: a marker byte, any fill bytes, the start code.
    size_t at = 0;
    while (at < bytes.size() && bytes[at] == MARKER) ++at;
    if (at < 1 || at >= bytes.size() || bytes[at] != START_OF_IMAGE) return false;
    const Reader in{bytes};
    Tables tables;
    // Every marker of the file, whether between segments or in the coded data of a scan.
    for (++at; at + 1 < bytes.size();) {
        const unsigned char marker = bytes[at + 1];
        if (bytes[at] != MARKER || marker == MARKER || StandsAlone(marker)) {
            at += bytes[at] == MARKER && StandsAlone(marker) ? 2 : 1;
            continue;
        }
        if (marker == END_OF_IMAGE) return false;
        const size_t length = size_t{in.At(at + 2)} << 8 | in.At(at + 3);
        if (marker == BASELINE || marker == EXTENDED || marker == PROGRESSIVE)
            tables.progressive = marker == PROGRESSIVE;
        if (marker == DEFINE_HUFFMAN_TABLES && !DefineTables(in, at + 4, at + 2 + length, tables))
            return true;
        if (marker == START_OF_SCAN && !ScanTablesDefined(in, at + 4, tables)) return true;
        at += 2 + length;
    }
    return false;
}
