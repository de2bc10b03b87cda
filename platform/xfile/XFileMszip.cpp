/*
 * Rebuilds the uncompressed body block by block: XFileInflate checks a block's sizes and
 * signature, grows body by the declared size and has InflateBlock fill that space, with the
 * previous block's output as dictionary. A failure midway leaves body partly filled, so its
 * contents count only when the result is true.
 */
#include "XFileMszip.h"

#include <zlib.h>

#include <cstring>

namespace {

const size_t MSZIP_BLOCK_BYTES = 32768;

uint16_t ReadWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// One block into out; history is the previous block's output.
bool InflateBlock(const uint8_t* in, size_t inBytes, const std::vector<uint8_t>& history, uint8_t* out,
                  size_t outBytes) {
    z_stream stream;
    std::memset(&stream, 0, sizeof(stream));
    // Negative window bits select raw deflate, without zlib header or checksum.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    bool ok = history.empty() ||
              inflateSetDictionary(&stream, history.data(), static_cast<uInt>(history.size())) == Z_OK;
    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = static_cast<uInt>(inBytes);
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(outBytes);
    if (ok) {
        const int result = inflate(&stream, Z_FINISH);
        // The block must fill its declared size exactly; inflate may report Z_BUF_ERROR once the
        // output is full.
        ok = (result == Z_STREAM_END || result == Z_BUF_ERROR || result == Z_OK) && stream.avail_out == 0;
    }
    inflateEnd(&stream);
    return ok;
}

}  // namespace

bool XFileInflate(const uint8_t* data, size_t size, size_t maxBytes, std::vector<uint8_t>& body) {
    const size_t HEADER_BYTES = 16;
    if (size < 4) return false;
    const uint32_t total =
        data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<uint32_t>(data[3]) << 24);
    // The first test keeps the subtraction from wrapping; a total of 16 means an empty body and no
    // blocks.
    if (total < HEADER_BYTES || total - HEADER_BYTES > maxBytes) return false;
    const size_t bodyBytes = total - HEADER_BYTES;
    body.clear();
    size_t pos = 4;
    std::vector<uint8_t> history;
    while (body.size() < bodyBytes) {
        if (size - pos < 6) return false;
        const size_t plain = ReadWord(data + pos);
        const size_t packed = ReadWord(data + pos + 2);
        if (packed < 2 || size - pos - 4 < packed || data[pos + 4] != 'C' || data[pos + 5] != 'K')
            return false;
        if (plain == 0 || plain > MSZIP_BLOCK_BYTES || plain > bodyBytes - body.size()) return false;
        const size_t start = body.size();
        body.resize(start + plain);
        if (!InflateBlock(data + pos + 6, packed - 2, history, body.data() + start, plain)) return false;
        history.assign(body.begin() + static_cast<std::ptrdiff_t>(start), body.end());
        // packed counts the two signature bytes: 100 means 98 deflate bytes, and the next block
        // starts 104 bytes on.
        pos += 4 + packed;
    }
    return true;
}
