#include "XFileTextLexer.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Keyword {
    const char* text;
    XFileTokenKind kind;
};

// Matched with exact case, unlike template names: "dword" is an ordinary name. Some spellings
// share a kind, such as BYTE and UCHAR.
const Keyword KEYWORDS[] = {
    {"template", XTOKEN_TEMPLATE}, {"array", XTOKEN_ARRAY},   {"WORD", XTOKEN_WORD},
    {"DWORD", XTOKEN_DWORD},       {"FLOAT", XTOKEN_FLOAT},   {"DOUBLE", XTOKEN_DOUBLE},
    {"CHAR", XTOKEN_CHAR},         {"UCHAR", XTOKEN_UCHAR},   {"BYTE", XTOKEN_UCHAR},
    {"SWORD", XTOKEN_SWORD},       {"SDWORD", XTOKEN_SDWORD}, {"VOID", XTOKEN_VOID},
    {"STRING", XTOKEN_LPSTR},      {"LPSTR", XTOKEN_LPSTR},   {"UNICODE", XTOKEN_UNICODE},
    {"CSTRING", XTOKEN_CSTRING},
};

// Longer runs of digits are read as more than one number.
const size_t MAX_NUMBER_CHARS = 64;

// The C locale's classes of characters, tested without a call into the C library per character.
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsNameStart(int c) { return IsLetter(c) || c == '_'; }
bool IsNameChar(int c) { return IsLetter(c) || IsDigit(c) || c == '_' || c == '-'; }
bool IsNumberChar(int c) { return IsDigit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'; }

// The powers of ten a double holds exactly.
const double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
const int MAX_EXACT_POWER = 22;
const uint64_t MAX_EXACT_INTEGER = uint64_t(1) << 53;

// The whole of [first, last) as a plain decimal number, [sign] digits [. digits] [e [sign] digits],
// whose digits make an integer a double holds exactly and whose power of ten is at most 22: then
// one multiplication or division of two exact doubles, rounded once, gives what strtod gives,
// without its cost. False for any other text, which strtod reads instead.
bool ReadShortDecimal(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p < last && *p == '-';
    if (p < last && (*p == '-' || *p == '+')) ++p;
    uint64_t digits = 0;
    int power = 0;
    bool anyDigit = false;
    bool inFraction = false;
    for (; p < last && (IsDigit(*p) || (*p == '.' && !inFraction)); ++p) {
        if (*p == '.') {
            inFraction = true;
            continue;
        }
        digits = digits * 10 + static_cast<uint64_t>(*p - '0');
        if (digits > MAX_EXACT_INTEGER) return false;
        anyDigit = true;
        if (inFraction) --power;
    }
    if (!anyDigit) return false;
    if (p < last && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negativeExponent = p < last && *p == '-';
        if (p < last && (*p == '-' || *p == '+')) ++p;
        if (p == last) return false;
        int exponent = 0;
        for (; p < last && IsDigit(*p); ++p) {
            exponent = exponent * 10 + (*p - '0');
            if (exponent > 2 * MAX_EXACT_POWER) return false;
        }
        power += negativeExponent ? -exponent : exponent;
    }
    if (p != last || power < -MAX_EXACT_POWER || power > MAX_EXACT_POWER) return false;
    const double whole = static_cast<double>(digits);
    const double magnitude =
        power < 0 ? whole / EXACT_POWERS_OF_TEN[-power] : whole * EXACT_POWERS_OF_TEN[power];
    value = negative ? -magnitude : magnitude;
    return true;
}

XFileTokenKind PunctuationKind(int c) {
    switch (c) {
        case '{':
            return XTOKEN_OBRACE;
        case '}':
            return XTOKEN_CBRACE;
        case '(':
            return XTOKEN_OPAREN;
        case ')':
            return XTOKEN_CPAREN;
        case '[':
            return XTOKEN_OBRACKET;
        case ']':
            return XTOKEN_CBRACKET;
        case ',':
            return XTOKEN_COMMA;
        case ';':
            return XTOKEN_SEMICOLON;
        case '.':
            return XTOKEN_DOT;
        default:
            return XTOKEN_NONE;
    }
}

}  // namespace

void XFileTextLexer::SkipSpaceAndComments() {
    while (m_pos < m_size) {
        const int c = m_data[m_pos];
        const bool slashes = c == '/' && m_pos + 1 < m_size && m_data[m_pos + 1] == '/';
        if (c == '#' || slashes) {
            while (m_pos < m_size && m_data[m_pos] != '\n') ++m_pos;
        } else if (IsSpace(c) || c == 0) {
            ++m_pos;
        } else {
            return;
        }
    }
}

void XFileTextLexer::Read(XFileToken& token) {
    SkipSpaceAndComments();
    token.offset = m_pos;
    if (m_pos >= m_size) {
        token.kind = XTOKEN_END;
        return;
    }
    const int c = m_data[m_pos];
    const bool dotNumber = c == '.' && m_pos + 1 < m_size && IsDigit(m_data[m_pos + 1]);
    if (IsNameStart(c)) {
        ReadName(token);
    } else if (IsDigit(c) || c == '-' || c == '+' || dotNumber) {
        ReadNumberOrName(token);
    } else if (c == '"') {
        ReadString(token);
    } else if (c == '<') {
        ReadGuid(token);
    } else {
        token.kind = PunctuationKind(c);
        if (token.kind == XTOKEN_NONE) token.kind = XTOKEN_ERROR;
        ++m_pos;
    }
}

void XFileTextLexer::ReadName(XFileToken& token) {
    const size_t start = m_pos;
    while (m_pos < m_size && IsNameChar(m_data[m_pos])) ++m_pos;
    token.text.assign(reinterpret_cast<const char*>(m_data + start), m_pos - start);
    token.kind = XTOKEN_NAME;
    for (const Keyword& keyword : KEYWORDS)
        if (token.text == keyword.text) token.kind = keyword.kind;
}

// Other tools write names that begin with a digit ("3DS_Root", "01_-_Default"):
// a run of name characters is a name when it reaches past the number read at
// its start, or when it is no number at all.
void XFileTextLexer::ReadNumberOrName(XFileToken& token) {
    const size_t start = m_pos;
    size_t nameEnd = start;
    while (nameEnd < m_size && IsNameChar(m_data[nameEnd])) ++nameEnd;
    ReadNumber(token);
    const bool wholeNumber =
        token.kind == XTOKEN_NUMBER && (m_pos >= nameEnd || m_pos - start == MAX_NUMBER_CHARS);
    if (nameEnd > start && !wholeNumber) {
        m_pos = start;
        ReadName(token);
    }
}

void XFileTextLexer::ReadNumber(XFileToken& token) {
    const size_t start = m_pos;
    while (m_pos < m_size && IsNumberChar(m_data[m_pos]) && m_pos - start < MAX_NUMBER_CHARS) ++m_pos;
    const char* first = reinterpret_cast<const char*>(m_data + start);
    const char* last = reinterpret_cast<const char*>(m_data + m_pos);
    token.integral =
        std::find_if(first, last, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == last;
    if (ReadShortDecimal(first, last, token.number)) {
        token.kind = XTOKEN_NUMBER;
        return;
    }
    const std::string text(first, last);
    char* end = nullptr;
    token.number = std::strtod(text.c_str(), &end);
    token.kind = (end == text.c_str() + text.size()) ? XTOKEN_NUMBER : XTOKEN_ERROR;
}

void XFileTextLexer::ReadString(XFileToken& token) {
    // Skips the opening quote. There are no escapes: the next quote ends the string, and line
    // breaks before it belong to the text.
    const size_t start = ++m_pos;
    while (m_pos < m_size && m_data[m_pos] != '"') ++m_pos;
    if (m_pos >= m_size) {
        token.kind = XTOKEN_ERROR;
        return;
    }
    token.text.assign(reinterpret_cast<const char*>(m_data + start), m_pos - start);
    token.kind = XTOKEN_STRING;
    ++m_pos;
}

void XFileTextLexer::ReadGuid(XFileToken& token) {
    // <xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx>
    const size_t GUID_CHARS = 36;
    // Set first so that the early returns below report an error.
    token.kind = XTOKEN_ERROR;
    // The 36 characters plus both brackets must fit, which keeps the reads below inside the input.
    if (m_size - m_pos < GUID_CHARS + 2 || m_data[m_pos + GUID_CHARS + 1] != '>') return;
    const char* text = reinterpret_cast<const char*>(m_data + m_pos + 1);
    for (size_t i = 0; i < GUID_CHARS; ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return;
    }
    // Needs no checks of its own: the loop above has proved that the characters outside the dash
    // positions are hex digits.
    auto hex = [text](size_t from, size_t digits) {
        unsigned long value = 0;
        for (size_t i = 0; i < digits; ++i) {
            const char c = text[from + i];
            value = value * 16 +
                    (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10));
        }
        return value;
    };
    token.guid.Data1 = static_cast<uint32_t>(hex(0, 8));
    token.guid.Data2 = static_cast<uint16_t>(hex(9, 4));
    token.guid.Data3 = static_cast<uint16_t>(hex(14, 4));
    token.guid.Data4[0] = static_cast<uint8_t>(hex(19, 2));
    token.guid.Data4[1] = static_cast<uint8_t>(hex(21, 2));
    // Starts after the last dash, two digits per byte: i = 0 reads characters 24 and 25, i = 5
    // reads 34 and 35, the last two.
    for (int i = 0; i < 6; ++i) token.guid.Data4[2 + i] = static_cast<uint8_t>(hex(24 + 2 * i, 2));
    token.kind = XTOKEN_GUID;
    m_pos += GUID_CHARS + 2;
}
