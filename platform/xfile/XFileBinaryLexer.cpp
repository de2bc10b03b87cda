/*
 * Turns the bytes of a binary X file body into tokens, one for each call of Read. Read takes the
 * two-byte kind, then lets ReadText, ReadDword, ReadBytes or ReadList fetch the payload that kind
 * calls for. They share the cursor m_pos, which moves only after a length check and so stays at or
 * below m_size. Running short inside a token makes it an error token.
 */
#include "XFileBinaryLexer.h"

#include <cstring>

bool XFileBinaryLexer::ReadBytes(void* out, size_t bytes) {
    if (m_size - m_pos < bytes) return false;
    std::memcpy(out, m_data + m_pos, bytes);
    m_pos += bytes;
    return true;
}

bool XFileBinaryLexer::ReadDword(DWORD& value) {
    uint8_t bytes[4];
    if (!ReadBytes(bytes, 4)) return false;
    value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<DWORD>(bytes[3]) << 24);
    return true;
}

bool XFileBinaryLexer::ReadText(std::string& text) {
    DWORD length = 0;
    if (!ReadDword(length) || m_size - m_pos < length) return false;
    text.assign(reinterpret_cast<const char*>(m_data + m_pos), length);
    m_pos += length;
    return true;
}

bool XFileBinaryLexer::ReadList(XFileToken& token, size_t valueBytes) {
    // Dividing the bytes left, rather than multiplying the count, keeps a huge count from
    // overflowing: with 10 bytes left and 4-byte values, 10 / 4 = 2, so a count of 3 fails.
    if (!ReadDword(token.count) || (m_size - m_pos) / valueBytes < token.count) return false;
    // The list points into the input and is not copied, so the input must outlive the token.
    token.list = m_data + m_pos;
    m_pos += token.count * valueBytes;
    return true;
}

void XFileBinaryLexer::Read(XFileToken& token) {
    token.offset = m_pos;
    // Cleared at once so that it applies to just the token after a string.
    const bool afterString = m_afterString;
    m_afterString = false;
    if (m_pos == m_size) {
        token.kind = XTOKEN_END;
        return;
    }
    uint8_t kindBytes[2];
    if (!ReadBytes(kindBytes, 2)) {
        token.kind = XTOKEN_ERROR;
        return;
    }
    const uint16_t kind = static_cast<uint16_t>(kindBytes[0] | (kindBytes[1] << 8));
    bool ok = true;
    switch (kind) {
        case XTOKEN_NAME:
            ok = ReadText(token.text);
            break;
        case XTOKEN_STRING:
            ok = ReadText(token.text);
            m_afterString = true;
            break;
        case XTOKEN_INTEGER:
            ok = ReadDword(token.integer);
            break;
        case XTOKEN_GUID: {
            uint8_t raw[16] = {};
            ok = ReadBytes(raw, 16);
            std::memcpy(&token.guid.Data1, raw, 4);
            std::memcpy(&token.guid.Data2, raw + 4, 2);
            std::memcpy(&token.guid.Data3, raw + 6, 2);
            std::memcpy(token.guid.Data4, raw + 8, 8);
            break;
        }
        case XTOKEN_INTEGER_LIST:
            ok = ReadList(token, 4);
            break;
        case XTOKEN_FLOAT_LIST:
            ok = ReadList(token, FloatBytes());
            break;
        default:
            // These kinds carry no payload; a kind outside the ranges is an error.
            ok = (kind >= XTOKEN_OBRACE && kind <= XTOKEN_SEMICOLON) || kind == XTOKEN_TEMPLATE ||
                 (kind >= XTOKEN_WORD && kind <= XTOKEN_ARRAY);
            break;
    }
    // A terminator written as a DWORD: its high WORD (never a token kind) is skipped.
    const bool separator = kind == XTOKEN_COMMA || kind == XTOKEN_SEMICOLON;
    if (afterString && separator && m_size - m_pos >= 2 && m_data[m_pos] == 0 && m_data[m_pos + 1] == 0)
        m_pos += 2;
    token.kind = ok ? static_cast<XFileTokenKind>(kind) : XTOKEN_ERROR;
}
