// Reads template definitions and data objects from a token stream. Template
// definitions are added to the set as they are met; data objects are laid out
// as their templates say.
#pragma once

#include "XFileLexer.h"
#include "XFileNode.h"

class XFileParser {
  public:
    // work: the most values and members any input may make the parser visit;
    // it keeps hostile files (huge counts, nested empty arrays) bounded.
    XFileParser(XFileLexer& lexer, XFileTemplateSet& templates, uint64_t work)
        : m_lexer(lexer), m_templates(templates), m_work(work) {}

    // The next top-level data object (templates before it are registered);
    // DXFILEERR_NOMOREOBJECTS at the end, another code on malformed input.
    HRESULT Next(std::unique_ptr<XFileNode>& object);

  private:
    struct ListCursor {
        const uint8_t* next = nullptr;
        DWORD left = 0;
        bool floats = false;
    };

    bool ParseTemplate();
    bool ParseMember(XFileTemplate& owner);
    bool ParseRestrictions();
    bool ParseObject(std::unique_ptr<XFileNode>& object, int depth);
    bool ParseChildren(XFileNode& node, int depth);
    bool ParseReference(XFileChild& child);
    bool ReadMembers(const XFileTemplate& type, XFileNode& node);
    bool ReadPrimitive(XFileTokenKind primitive, XFileNode& node, DWORD& integer);
    bool ReadNumber(double& value, DWORD& integer);
    bool ReadString(std::string& text);
    const XFileToken& NextValueToken();
    bool Spend(uint64_t units);
    bool Expect(XFileTokenKind kind);

    XFileLexer& m_lexer;
    XFileTemplateSet& m_templates;
    uint64_t m_work;
    ListCursor m_list;
};
