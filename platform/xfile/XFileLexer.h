// Splits the body of an X file (after its 16-byte header) into tokens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "XFileToken.h"

class XFileLexer {
  public:
    virtual ~XFileLexer() = default;

    // The next token; END at the end of the input, ERROR (and ever after)
    // on malformed input.
    const XFileToken& Next();
    const XFileToken& Peek();
    // The token the last Next() returned.
    const XFileToken& Current() const { return m_tokens[m_current]; }
    // Bytes of a binary float list value: 4 or 8.
    size_t FloatBytes() const { return m_floatBytes; }

  protected:
    explicit XFileLexer(size_t floatBytes) : m_floatBytes(floatBytes) {}
    virtual void Read(XFileToken& token) = 0;

  private:
    // The current token and the lookahead take turns in two slots, so that moving on copies nothing.
    XFileToken m_tokens[2];
    int m_current = 0;
    bool m_hasLookahead = false;
    bool m_failed = false;
    size_t m_floatBytes;
};
