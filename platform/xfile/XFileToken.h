// Tokens shared by the text and binary forms of an X file. The numbering is
// the binary form's own (token kinds are stored as WORDs in binary files).
#pragma once

#include <cstdint>
#include <string>

#include "win/wintypes.h"

enum XFileTokenKind : uint16_t {
    XTOKEN_NONE = 0,
    XTOKEN_NAME = 1,
    XTOKEN_STRING = 2,
    XTOKEN_INTEGER = 3,
    XTOKEN_GUID = 5,
    XTOKEN_INTEGER_LIST = 6,
    XTOKEN_FLOAT_LIST = 7,
    XTOKEN_OBRACE = 10,
    XTOKEN_CBRACE = 11,
    XTOKEN_OPAREN = 12,
    XTOKEN_CPAREN = 13,
    XTOKEN_OBRACKET = 14,
    XTOKEN_CBRACKET = 15,
    XTOKEN_OANGLE = 16,
    XTOKEN_CANGLE = 17,
    XTOKEN_DOT = 18,
    XTOKEN_COMMA = 19,
    XTOKEN_SEMICOLON = 20,
    XTOKEN_TEMPLATE = 31,
    XTOKEN_WORD = 40,
    XTOKEN_DWORD = 41,
    XTOKEN_FLOAT = 42,
    XTOKEN_DOUBLE = 43,
    XTOKEN_CHAR = 44,
    XTOKEN_UCHAR = 45,
    XTOKEN_SWORD = 46,
    XTOKEN_SDWORD = 47,
    XTOKEN_VOID = 48,
    XTOKEN_LPSTR = 49,
    XTOKEN_UNICODE = 50,
    XTOKEN_CSTRING = 51,
    XTOKEN_ARRAY = 52,
    // Reader-only kinds: a single number of the text form, the end of the
    // input and malformed input.
    XTOKEN_NUMBER = 0x100,
    XTOKEN_END = 0x101,
    XTOKEN_ERROR = 0x102,
};

struct XFileToken {
    XFileTokenKind kind = XTOKEN_NONE;
    std::string text;               // NAME, STRING
    DWORD integer = 0;              // INTEGER
    double number = 0.0;            // NUMBER
    bool integral = false;          // NUMBER written without a fraction or exponent
    GUID guid{};                    // GUID
    const uint8_t* list = nullptr;  // INTEGER_LIST, FLOAT_LIST: the packed values
    DWORD count = 0;                // INTEGER_LIST, FLOAT_LIST: number of values
    size_t offset = 0;              // where the token starts in the body
};
