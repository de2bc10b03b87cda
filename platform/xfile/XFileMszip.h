// MSZIP-compressed X files: after the 16-byte header, a DWORD with the size of
// the whole uncompressed file (header included), then blocks of WORD
// uncompressed size, WORD compressed size (counting the "CK" signature), "CK"
// and raw deflate data; each block may refer back into the block before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Inflates the blocks that follow the header into body (the uncompressed file
// without its header). False on corrupt data or a body above maxBytes.
bool XFileInflate(const uint8_t* data, size_t size, size_t maxBytes, std::vector<uint8_t>& body);
