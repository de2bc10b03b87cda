/*
 * One token of lookahead: Peek reads it once, Next swaps it into m_current, so a reference from
 * Next survives Peek but not another Next.
 */
#include "XFileLexer.h"

#include <utility>

const XFileToken& XFileLexer::Peek() {
    if (!m_hasLookahead) {
        if (m_failed) {
            m_lookahead.kind = XTOKEN_ERROR;
        } else {
            Read(m_lookahead);
            m_failed = m_lookahead.kind == XTOKEN_ERROR;
        }
        m_hasLookahead = true;
    }
    return m_lookahead;
}

const XFileToken& XFileLexer::Next() {
    Peek();
    std::swap(m_current, m_lookahead);
    m_hasLookahead = false;
    return m_current;
}
