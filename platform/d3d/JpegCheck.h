// A check made before a JPEG is decoded. The image reader trusts each
// Huffman table to hold at most the 256 codes the format allows: a damaged
// table claiming more would make it write past its tables and read far
// outside them.
#pragma once

#include <vector>

// True for a JPEG with a table of more than 256 codes; false for any other file.
bool JpegHasOversizedHuffmanTable(const std::vector<unsigned char>& bytes);
