// Tokens of the binary form: each a little-endian WORD kind followed by its
// own payload (names, strings, integers, GUIDs, integer and float lists). A
// string's terminator is the separator token that follows it; the DWORD-wide
// terminator of the format's written description is taken as well.
#pragma once

#include "XFileLexer.h"

class XFileBinaryLexer : public XFileLexer {
  public:
    XFileBinaryLexer(const uint8_t* data, size_t size, size_t floatBytes)
        : XFileLexer(floatBytes), m_data(data), m_size(size) {}

  protected:
    void Read(XFileToken& token) override;

  private:
    bool ReadBytes(void* out, size_t bytes);
    bool ReadDword(DWORD& value);
    bool ReadText(std::string& text);
    bool ReadList(XFileToken& token, size_t valueBytes);

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_afterString = false;
};
