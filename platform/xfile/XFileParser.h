// Reads template definitions and data objects from a token stream. Template
// definitions are added to the set as they are met; data objects are laid out
// as their templates say.
#pragma once

#include "XFileLexer.h"
#include "XFileNode.h"

// What one file may make the parser do and build; it keeps hostile files
// (huge counts, nested empty arrays, millions of tiny objects) bounded.
struct XFileLimits {
    uint64_t work;   // values and members visited
    size_t objects;  // data objects and references built
    size_t bytes;    // memory those objects hold: records, names, data and strings
};

class XFileParser {
  public:
    XFileParser(XFileLexer& lexer, XFileTemplateSet& templates, const XFileLimits& limits)
        : m_lexer(lexer),
          m_templates(templates),
          m_work(limits.work),
          m_objects(limits.objects),
          m_bytes(limits.bytes) {}

    // The next top-level data object (templates before it are registered);
    // DXFILEERR_NOMOREOBJECTS at the end, another code on malformed input.
    HRESULT Next(std::unique_ptr<XFileNode>& object);
    // After a failure: the body offset of the token at fault and what the
    // parser expected there.
    size_t ErrorOffset() const { return m_errorOffset; }
    const char* Expected() const { return m_expected; }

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
    bool Build(size_t bytes);
    bool BuildObject(size_t bytes);
    bool Expect(XFileTokenKind kind);
    bool Fail(const char* expected, const XFileToken& at);
    bool Fail(const char* expected);

    XFileLexer& m_lexer;
    XFileTemplateSet& m_templates;
    uint64_t m_work;
    size_t m_objects;
    size_t m_bytes;
    ListCursor m_list;
    size_t m_errorOffset = 0;
    const char* m_expected = nullptr;
};
