// Test helpers that turn a text X file into the binary and MSZIP-compressed
// forms, so one fixture can be read in every form the reader takes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The binary form of a text X file ("xof 0303txt 0032" and its body): numbers
// written with a point or an exponent go into float lists (32- or 64-bit),
// the others into integer lists; runs of numbers of one kind share a list.
std::vector<uint8_t> XFileTextToBinary(const std::string& text, bool doubles);

// The MSZIP form of a file image: "tzip"/"bzip" in the header, then the body
// in deflate blocks of at most blockBytes (each block may refer to the one
// before it).
std::vector<uint8_t> XFileCompress(const std::vector<uint8_t>& file, size_t blockBytes = 32768);

std::vector<uint8_t> XFileBytes(const std::string& text);
