// Test helpers that turn a text X file into the binary and MSZIP-compressed
// forms, so one fixture can be read in every form the reader takes.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

// The binary form of a text X file ("xof 0303txt 0032" and its body): numbers
// written with a point or an exponent go into float lists (32- or 64-bit),
// the others into integer lists; runs of numbers of one kind share a list.
inline std::vector<uint8_t> XFileTextToBinary(const std::string& text, bool doubles);

// The MSZIP form of a file image: "tzip"/"bzip" in the header, then the body
// in deflate blocks of at most blockBytes (each block may refer to the one
// before it).
inline std::vector<uint8_t> XFileCompress(const std::vector<uint8_t>& file, size_t blockBytes = 32768);

inline std::vector<uint8_t> XFileBytes(const std::string& text);

namespace xfile_test {

enum : uint16_t {
    T_NAME = 1,
    T_STRING = 2,
    T_INTEGER = 3,
    T_GUID = 5,
    T_INTEGER_LIST = 6,
    T_FLOAT_LIST = 7,
    T_OBRACE = 10,
    T_CBRACE = 11,
    T_OBRACKET = 14,
    T_CBRACKET = 15,
    T_DOT = 18,
    T_COMMA = 19,
    T_SEMICOLON = 20,
    T_TEMPLATE = 31,
    T_WORD = 40,
    T_DWORD = 41,
    T_FLOAT = 42,
    T_DOUBLE = 43,
    T_CHAR = 44,
    T_UCHAR = 45,
    T_SWORD = 46,
    T_SDWORD = 47,
    T_LPSTR = 49,
    T_ARRAY = 52,
};

class BinaryWriter {
  public:
    explicit BinaryWriter(bool doubles) : m_doubles(doubles) {
        const char* header = doubles ? "xof 0303bin 0064" : "xof 0303bin 0032";
        m_out.assign(header, header + 16);
    }

    void Word(uint16_t value) { Raw(&value, 2); }
    void Dword(uint32_t value) { Raw(&value, 4); }
    void Raw(const void* bytes, size_t size) {
        const uint8_t* p = static_cast<const uint8_t*>(bytes);
        m_out.insert(m_out.end(), p, p + size);
    }
    void Text(uint16_t token, const std::string& text) {
        Flush();
        Word(token);
        Dword(static_cast<uint32_t>(text.size()));
        Raw(text.data(), text.size());
    }
    void Token(uint16_t token) {
        Flush();
        Word(token);
    }
    void Number(double value, bool isFloat) {
        if (!m_pending.empty() && m_pendingFloats != isFloat) Flush();
        m_pendingFloats = isFloat;
        m_pending.push_back(value);
    }
    void Flush() {
        if (m_pending.empty()) return;
        Word(m_pendingFloats ? T_FLOAT_LIST : T_INTEGER_LIST);
        Dword(static_cast<uint32_t>(m_pending.size()));
        for (double value : m_pending) {
            if (!m_pendingFloats) {
                Dword(static_cast<uint32_t>(static_cast<int64_t>(value)));
            } else if (m_doubles) {
                Raw(&value, 8);
            } else {
                const float single = static_cast<float>(value);
                Raw(&single, 4);
            }
        }
        m_pending.clear();
    }
    std::vector<uint8_t> Take() {
        Flush();
        return m_out;
    }

  private:
    bool m_doubles;
    std::vector<uint8_t> m_out;
    std::vector<double> m_pending;
    bool m_pendingFloats = false;
};

inline uint16_t KeywordToken(const std::string& word) {
    static const struct {
        const char* text;
        uint16_t token;
    } keywords[] = {
        {"WORD", T_WORD},    {"DWORD", T_DWORD}, {"FLOAT", T_FLOAT}, {"DOUBLE", T_DOUBLE},
        {"CHAR", T_CHAR},    {"UCHAR", T_UCHAR}, {"SWORD", T_SWORD}, {"SDWORD", T_SDWORD},
        {"STRING", T_LPSTR}, {"array", T_ARRAY},
    };
    for (const auto& keyword : keywords)
        if (word == keyword.text) return keyword.token;
    return T_NAME;
}

inline void WriteGuid(BinaryWriter& out, const std::string& text) {
    uint8_t raw[16];
    const uint32_t d1 = static_cast<uint32_t>(std::stoul(text.substr(0, 8), nullptr, 16));
    const uint16_t d2 = static_cast<uint16_t>(std::stoul(text.substr(9, 4), nullptr, 16));
    const uint16_t d3 = static_cast<uint16_t>(std::stoul(text.substr(14, 4), nullptr, 16));
    std::memcpy(raw, &d1, 4);
    std::memcpy(raw + 4, &d2, 2);
    std::memcpy(raw + 6, &d3, 2);
    const std::string tail = text.substr(19, 4) + text.substr(24, 12);
    for (int i = 0; i < 8; ++i)
        raw[8 + i] = static_cast<uint8_t>(std::stoul(tail.substr(2 * i, 2), nullptr, 16));
    out.Token(T_GUID);
    out.Raw(raw, 16);
}

}  // namespace xfile_test

inline std::vector<uint8_t> XFileTextToBinary(const std::string& text, bool doubles) {
    using namespace xfile_test;
    BinaryWriter out(doubles);
    size_t pos = 16;        // after the text header
    int templateDepth = 0;  // inside a template definition punctuation is kept
    auto punct = [&](char c) -> uint16_t {
        switch (c) {
            case '{':
                return T_OBRACE;
            case '}':
                return T_CBRACE;
            case '[':
                return T_OBRACKET;
            case ']':
                return T_CBRACKET;
            case '.':
                return T_DOT;
            case ',':
                return T_COMMA;
            case ';':
                return T_SEMICOLON;
        }
        throw std::runtime_error(std::string("unexpected character ") + c);
    };
    while (pos < text.size()) {
        const char c = text[pos];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++pos;
        } else if (c == '/' && text.compare(pos, 2, "//") == 0) {
            pos = text.find('\n', pos);
            if (pos == std::string::npos) pos = text.size();
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t end = pos;
            while (end < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                ++end;
            const std::string word = text.substr(pos, end - pos);
            if (word == "template") {
                out.Token(T_TEMPLATE);
                templateDepth = 1;
            } else if (templateDepth > 0 && KeywordToken(word) != T_NAME) {
                out.Token(KeywordToken(word));
            } else {
                out.Text(T_NAME, word);
            }
            pos = end;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' ||
                   (c == '.' && pos + 1 < text.size() &&
                    std::isdigit(static_cast<unsigned char>(text[pos + 1])))) {
            size_t end = pos;
            while (end < text.size() && std::strchr("0123456789.-+eE", text[end])) ++end;
            const std::string number = text.substr(pos, end - pos);
            if (templateDepth > 0) {
                out.Token(T_INTEGER);
                out.Dword(static_cast<uint32_t>(std::stoul(number)));
            } else {
                out.Number(std::stod(number), number.find_first_of(".eE") != std::string::npos);
            }
            pos = end;
        } else if (c == '"') {
            const size_t end = text.find('"', pos + 1);
            // A string ends with its own separator token, written as a WORD
            // like every other token: the one the text has, or a semicolon.
            out.Text(T_STRING, text.substr(pos + 1, end - pos - 1));
            pos = end + 1;
            while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
            const bool comma = pos < text.size() && text[pos] == ',';
            if (pos < text.size() && (text[pos] == ';' || comma)) ++pos;
            out.Token(comma ? T_COMMA : T_SEMICOLON);
        } else if (c == '<') {
            const size_t end = text.find('>', pos);
            WriteGuid(out, text.substr(pos + 1, end - pos - 1));
            pos = end + 1;
        } else {
            const uint16_t token = punct(c);
            ++pos;
            const bool separator = token == T_COMMA || token == T_SEMICOLON;
            if (templateDepth > 0) {
                if (token == T_OBRACE) templateDepth = 2;
                if (token == T_CBRACE) templateDepth = 0;
                out.Token(token);
            } else if (!separator) {
                out.Token(token);
            }
        }
    }
    return out.Take();
}

inline std::vector<uint8_t> XFileCompress(const std::vector<uint8_t>& file, size_t blockBytes) {
    std::vector<uint8_t> out(file.begin(), file.begin() + 16);
    std::memcpy(out.data() + 8, std::memcmp(file.data() + 8, "txt ", 4) == 0 ? "tzip" : "bzip", 4);
    const uint32_t total = static_cast<uint32_t>(file.size());
    out.insert(out.end(), reinterpret_cast<const uint8_t*>(&total),
               reinterpret_cast<const uint8_t*>(&total) + 4);
    for (size_t start = 16; start < file.size(); start += blockBytes) {
        const size_t plain = std::min(blockBytes, file.size() - start);
        z_stream stream{};
        deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        if (start > 16)
            deflateSetDictionary(&stream, file.data() + start - blockBytes, static_cast<uInt>(blockBytes));
        std::vector<uint8_t> packed(deflateBound(&stream, static_cast<uLong>(plain)));
        stream.next_in = const_cast<Bytef*>(file.data() + start);
        stream.avail_in = static_cast<uInt>(plain);
        stream.next_out = packed.data();
        stream.avail_out = static_cast<uInt>(packed.size());
        deflate(&stream, Z_FINISH);
        packed.resize(packed.size() - stream.avail_out);
        deflateEnd(&stream);
        const uint16_t sizes[2] = {static_cast<uint16_t>(plain), static_cast<uint16_t>(packed.size() + 2)};
        const uint8_t* sizeBytes = reinterpret_cast<const uint8_t*>(sizes);
        out.insert(out.end(), sizeBytes, sizeBytes + 4);
        out.push_back('C');
        out.push_back('K');
        out.insert(out.end(), packed.begin(), packed.end());
    }
    return out;
}

inline std::vector<uint8_t> XFileBytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}
