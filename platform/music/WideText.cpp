// Conversions between the host's UTF-8 and the UTF-16 of file names.
#include "music/WideText.h"

#include <string>

namespace {

// Decodes one UTF-8 sequence at text[i]; malformed input gives U+FFFD.
char32_t DecodeUtf8(const unsigned char* text, int length, int& i) {
    unsigned char lead = text[i++];
    if (lead < 0x80) return lead;
    // The lead byte tells how many continuation bytes follow; -1 marks a stray continuation byte.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead > 0xF4) return 0xFFFD;
    // The mask narrows with the length, keeping 5, 4 or 3 payload bits for 1, 2 or 3 extra bytes.
    char32_t code = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so decoding resumes on it and a valid character
        // after a broken sequence survives.
        if (i >= length || (text[i] & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (text[i++] & 0x3F);
    }
    static const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, such as 0xC0 0x80 for zero, as well as surrogates and values past
    // the Unicode range.
    if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0xFFFD;
    return code;
}

void AppendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
    } else {
        // U+1F600 leaves 0xF600, whose upper ten bits 0x3D and lower ten 0x200 give the pair D83D
        // DE00.
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        // U+20AC takes this branch and becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, WCHAR* wide, int wideLength) {
    if (codePage != CP_ACP || !text || wideLength < 0) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    // A negative length means zero-terminated text, and the terminator is then converted and
    // counted too; an explicit length adds none.
    int count = length < 0 ? static_cast<int>(std::char_traits<char>::length(text)) + 1 : length;
    std::u16string converted;
    for (int i = 0; i < count;) AppendUtf16(converted, DecodeUtf8(bytes, count, i));
    int needed = static_cast<int>(converted.size());
    // With wideLength 0 the call only measures, so a caller can size its buffer first.
    if (wideLength == 0) return needed;
    // A buffer that is too small gets nothing written, not a shortened text.
    if (!wide || needed > wideLength) return 0;
    converted.copy(wide, converted.size());
    return needed;
}

std::string WideToUtf8(const WCHAR* wide) {
    std::string out;
    // A null pointer gives an empty string.
    for (size_t i = 0; wide && wide[i]; ++i) {
        char32_t code = wide[i];
        // Reading wide[i + 1] stays within the text, since wide[i] is not zero and the next unit
        // is at worst the terminator.
        if (code >= 0xD800 && code <= 0xDBFF && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        AppendUtf8(out, code);
    }
    return out;
}
