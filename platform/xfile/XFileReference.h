// A reference to a data object by name (or GUID), resolved on request among
// the objects of the file read so far.
#pragma once

#include <memory>

#include "XFileDocument.h"
#include "xfile/dxfile.h"

class XFileReference : public IDirectXFileDataReference {
  public:
    XFileReference(std::shared_ptr<XFileDocument> document, const XFileChild& reference)
        : m_document(std::move(document)), m_reference(reference) {}

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override;
    HRESULT GetName(LPSTR name, LPDWORD length) override;
    HRESULT GetId(GUID* id) override;
    HRESULT Resolve(IDirectXFileData** data) override;

  private:
    std::shared_ptr<XFileDocument> m_document;
    const XFileChild& m_reference;
    ULONG m_refs = 1;
};
