/*
 * Entry point of the reader: DirectXFileCreate makes the root object, whose m_templates set is
 * handed to each document it opens. CreateEnumObject opens a file or memory block and returns an
 * enumerator over it, while RegisterTemplates reads a block for its templates and replaces the set
 * with the document's. Templates therefore have to be registered before opening a file that relies
 * on them.
 */
#include "XFileRoot.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "PlatformPath.h"
#include "XFileDocument.h"
#include "XFileEnumerator.h"

namespace {

// The whole file, or false when it cannot be read or is larger than the reader takes.
bool ReadWholeFile(const char* gamePath, std::vector<uint8_t>& bytes) {
    // Opened at the end so that tellg gives the size, which is checked before any memory is
    // reserved.
    std::ifstream in(PlatformResolvePath(gamePath), std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > XFileDocument::MAX_FILE_BYTES) return false;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

}  // namespace

HRESULT DirectXFileCreate(LPDIRECTXFILE* file) {
    if (!file) return DXFILEERR_BADVALUE;
    *file = new XFileRoot();
    return DXFILE_OK;
}

ULONG XFileRoot::Release() {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

HRESULT XFileRoot::CreateEnumObject(LPVOID source, DXFILELOADOPTIONS options,
                                    IDirectXFileEnumObject** enumObject) {
    if (!source || !enumObject) return DXFILEERR_BADVALUE;
    std::vector<uint8_t> fileBytes;
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (options == DXFILELOAD_FROMFILE) {
        // Every read failure ends up as this code, a file above the size limit included.
        if (!ReadWholeFile(static_cast<const char*>(source), fileBytes)) return DXFILEERR_FILENOTFOUND;
        data = fileBytes.data();
        size = fileBytes.size();
    } else if (options == DXFILELOAD_FROMMEMORY) {
        const DXFILELOADMEMORY* memory = static_cast<const DXFILELOADMEMORY*>(source);
        data = static_cast<const uint8_t*>(memory->lpMemory);
        size = memory->dSize;
        // A null pointer with size 0 goes on to Open, which decides about empty input.
        if (!data && size) return DXFILEERR_BADVALUE;
    } else {
        return DXFILEERR_BADVALUE;
    }
    std::shared_ptr<XFileDocument> document;
    const HRESULT result = XFileDocument::Open(data, size, m_templates, document);
    if (FAILED(result)) return result;
    *enumObject = new XFileEnumerator(document);
    return DXFILE_OK;
}

// Templates of the block are taken only when the whole block reads cleanly.
HRESULT XFileRoot::RegisterTemplates(LPVOID data, DWORD size) {
    if (!data) return DXFILEERR_BADVALUE;
    std::shared_ptr<XFileDocument> document;
    HRESULT result = XFileDocument::Open(static_cast<const uint8_t*>(data), size, m_templates, document);
    if (FAILED(result)) return result;
    XFileNode* object = nullptr;
    // The objects themselves are not used; reading to the end is what makes the parser meet all
    // the templates.
    while (SUCCEEDED(result = document->NextObject(object))) {
    }
    if (result != DXFILEERR_NOMOREOBJECTS) return result;
    m_templates = document->Templates();
    return DXFILE_OK;
}
