#include "XFileLexer.h"

const XFileToken& XFileLexer::Peek() {
    XFileToken& lookahead = m_tokens[1 - m_current];
    if (!m_hasLookahead) {
        if (m_failed) {
            lookahead.kind = XTOKEN_ERROR;
        } else {
            Read(lookahead);
            m_failed = lookahead.kind == XTOKEN_ERROR;
        }
        m_hasLookahead = true;
    }
    return lookahead;
}

const XFileToken& XFileLexer::Next() {
    Peek();
    m_current = 1 - m_current;
    m_hasLookahead = false;
    return m_tokens[m_current];
}
