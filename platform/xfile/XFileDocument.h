// One opened X file: its header checked, its body decompressed when needed,
// and its data objects parsed one top-level object at a time. The objects
// handed out share the document, so it lives as long as any of them.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "XFileLexer.h"
#include "XFileParser.h"
#include "xfile/dxfile.h"

class XFileDocument {
  public:
    // Largest file (and uncompressed body) the reader takes.
    static constexpr size_t MAX_FILE_BYTES = 64u << 20;
    // Most data objects and references, and most bytes they hold, that one
    // file may build: a small compressed file can unpack into millions of
    // tiny objects.
    static constexpr size_t MAX_OBJECTS = 1u << 18;
    static constexpr size_t MAX_BUILT_BYTES = 128u << 20;

    // Checks the header of a complete file image and prepares its body.
    static HRESULT Open(const uint8_t* data, size_t size, const XFileTemplateSet& templates,
                        std::shared_ptr<XFileDocument>& document);

    // Parses the next top-level data object (registering the templates before it).
    HRESULT NextObject(XFileNode*& object);
    // The first object met so far with that name (or, with no name, that GUID).
    XFileNode* Find(const std::string& name, const GUID* id) const;
    // Templates of the built-in set and of the file so far.
    const XFileTemplateSet& Templates() const { return m_templates; }

  private:
    XFileDocument() = default;
    void Index(XFileNode& node);
    void TraceFailure() const;

    std::vector<uint8_t> m_body;
    XFileTemplateSet m_templates;
    std::unique_ptr<XFileLexer> m_lexer;
    std::unique_ptr<XFileParser> m_parser;
    std::vector<std::unique_ptr<XFileNode>> m_objects;
    std::vector<XFileNode*> m_indexed;  // every object parsed, in file order
    std::unordered_map<std::string, XFileNode*> m_byName;
    HRESULT m_state = DXFILE_OK;
    bool m_compressed = false;
};
