#include "XFileTextLexer.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Keyword {
    const char* text;
    XFileTokenKind kind;
};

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

bool IsNameStart(int c) { return std::isalpha(c) || c == '_'; }
bool IsNameChar(int c) { return std::isalnum(c) || c == '_' || c == '-'; }
bool IsNumberChar(int c) {
    return std::isdigit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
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
        } else if (std::isspace(c) || c == 0) {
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
    const bool dotNumber = c == '.' && m_pos + 1 < m_size && std::isdigit(m_data[m_pos + 1]);
    if (IsNameStart(c)) {
        ReadName(token);
    } else if (std::isdigit(c) || c == '-' || c == '+' || dotNumber) {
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
    const std::string text(reinterpret_cast<const char*>(m_data + start), m_pos - start);
    char* end = nullptr;
    token.number = std::strtod(text.c_str(), &end);
    token.integral = text.find_first_of(".eE") == std::string::npos;
    token.kind = (end == text.c_str() + text.size()) ? XTOKEN_NUMBER : XTOKEN_ERROR;
}

void XFileTextLexer::ReadString(XFileToken& token) {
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
    token.kind = XTOKEN_ERROR;
    if (m_size - m_pos < GUID_CHARS + 2 || m_data[m_pos + GUID_CHARS + 1] != '>') return;
    const char* text = reinterpret_cast<const char*>(m_data + m_pos + 1);
    for (size_t i = 0; i < GUID_CHARS; ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return;
    }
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
    for (int i = 0; i < 6; ++i) token.guid.Data4[2 + i] = static_cast<uint8_t>(hex(24 + 2 * i, 2));
    token.kind = XTOKEN_GUID;
    m_pos += GUID_CHARS + 2;
}
