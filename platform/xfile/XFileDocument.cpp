#include "XFileDocument.h"

#include <cstdio>
#include <cstring>

#include "XFileBinaryLexer.h"
#include "XFileMszip.h"
#include "XFileTextLexer.h"
#include "win/windows.h"
#include "xfile/dxfile.h"

namespace {

const size_t HEADER_BYTES = 16;

// Every value or member visited costs one unit; a file gets a few units per
// byte of body, far more than any real file uses.
uint64_t WorkFor(size_t bodyBytes) { return 4 * static_cast<uint64_t>(bodyBytes) + 65536; }

}  // namespace

HRESULT XFileDocument::Open(const uint8_t* data, size_t size, const XFileTemplateSet& templates,
                            std::shared_ptr<XFileDocument>& document) {
    // "xof " + version "0302"/"0303" + format + float size "0032"/"0064".
    if (size < HEADER_BYTES || std::memcmp(data, "xof ", 4) != 0) return DXFILEERR_BADFILETYPE;
    if (size > MAX_FILE_BYTES) return DXFILEERR_BADFILE;
    if (std::memcmp(data + 4, "0302", 4) != 0 && std::memcmp(data + 4, "0303", 4) != 0)
        return DXFILEERR_BADFILEVERSION;
    const char* format = reinterpret_cast<const char*>(data + 8);
    const bool text = std::memcmp(format, "txt ", 4) == 0 || std::memcmp(format, "tzip", 4) == 0;
    const bool binary = std::memcmp(format, "bin ", 4) == 0 || std::memcmp(format, "bzip", 4) == 0;
    if (!text && !binary) return DXFILEERR_BADFILECOMPRESSIONTYPE;
    const bool compressed = format[1] == 'z';
    size_t floatBytes = 0;
    if (std::memcmp(data + 12, "0032", 4) == 0) floatBytes = 4;
    if (std::memcmp(data + 12, "0064", 4) == 0) floatBytes = 8;
    if (floatBytes == 0) return DXFILEERR_BADFILEFLOATSIZE;

    std::shared_ptr<XFileDocument> opened(new XFileDocument());
    if (compressed) {
        if (!XFileInflate(data + HEADER_BYTES, size - HEADER_BYTES, MAX_FILE_BYTES, opened->m_body))
            return DXFILEERR_BADFILE;
    } else {
        opened->m_body.assign(data + HEADER_BYTES, data + size);
    }
    // The lexer is given a pointer into m_body, so the body must not be resized after this.
    const uint8_t* body = opened->m_body.data();
    const size_t bodyBytes = opened->m_body.size();
    if (text) {
        opened->m_lexer = std::make_unique<XFileTextLexer>(body, bodyBytes);
    } else {
        opened->m_lexer = std::make_unique<XFileBinaryLexer>(body, bodyBytes, floatBytes);
    }
    // The document takes its own copy, so the templates the file declares never reach the caller's
    // set.
    opened->m_templates = templates;
    opened->m_compressed = compressed;
    const XFileLimits limits = {WorkFor(bodyBytes), MAX_OBJECTS, MAX_BUILT_BYTES};
    opened->m_parser = std::make_unique<XFileParser>(*opened->m_lexer, opened->m_templates, limits);
    document = opened;
    return DXFILE_OK;
}

HRESULT XFileDocument::NextObject(XFileNode*& object) {
    // The first result other than DXFILE_OK sticks: after an error or the end, later calls return
    // it again without touching the parser.
    if (m_state != DXFILE_OK) return m_state;
    std::unique_ptr<XFileNode> parsed;
    m_state = m_parser->Next(parsed);
    if (m_state == DXFILEERR_PARSEERROR) TraceFailure();
    if (m_state != DXFILE_OK) return m_state;
    object = parsed.get();
    m_objects.push_back(std::move(parsed));
    Index(*object);
    return DXFILE_OK;
}

// Where the file stopped reading and why, for whoever follows the trace.
void XFileDocument::TraceFailure() const {
    const char* expected = m_parser->Expected() ? m_parser->Expected() : "a valid file";
    char line[256];
    // The parser counts from the start of the body, so its offset 100 is printed as byte 116.
    std::snprintf(line, sizeof(line), "XFile parse error at byte %zu%s: expected %s\n",
                  HEADER_BYTES + m_parser->ErrorOffset(), m_compressed ? " of the unpacked file" : "",
                  expected);
    OutputDebugStringA(line);
}

void XFileDocument::Index(XFileNode& node) {
    m_indexed.push_back(&node);
    // An emplace on a taken name does nothing, so the first object with a name keeps it.
    if (!node.name.empty()) m_byName.emplace(node.name, &node);
    for (XFileChild& child : node.children)
        if (child.object) Index(*child.object);
}

XFileNode* XFileDocument::Find(const std::string& name, const GUID* id) const {
    // A given name settles the search: when it is not found, the GUID is not tried.
    if (!name.empty()) {
        auto found = m_byName.find(name);
        return found == m_byName.end() ? nullptr : found->second;
    }
    for (XFileNode* node : m_indexed)
        if (id && node->hasId && node->id == *id) return node;
    return nullptr;
}
