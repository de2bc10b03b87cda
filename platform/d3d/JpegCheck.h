// A check made before a JPEG is decoded. The image reader trusts each
// Huffman table to hold at most the 256 codes the format allows, and each
// scan to use only tables defined before it: a damaged file breaking either
// would make it write past its tables or read outside them.
#pragma once

#include <vector>

// True for a JPEG with a table of more than 256 codes, or a scan that uses a
// table not defined before it; false for any other file.
bool JpegHasBadHuffmanTables(const std::vector<unsigned char>& bytes);
