// Tokens of the text form: names (which may begin with a digit), keywords, numbers, quoted strings, GUIDs in
// angle brackets and punctuation; comments start with // or #.
#pragma once

#include "XFileLexer.h"

class XFileTextLexer : public XFileLexer {
  public:
    XFileTextLexer(const uint8_t* data, size_t size) : XFileLexer(8), m_data(data), m_size(size) {}

  protected:
    void Read(XFileToken& token) override;

  private:
    void SkipSpaceAndComments();
    void ReadName(XFileToken& token);
    void ReadNumberOrName(XFileToken& token);
    void ReadNumber(XFileToken& token);
    void ReadString(XFileToken& token);
    void ReadGuid(XFileToken& token);

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};
