// A data object handed to the caller, with its own cursor over its children.
#pragma once

#include <memory>

#include "XFileDocument.h"
#include "xfile/dxfile.h"

class XFileData : public IDirectXFileData {
  public:
    XFileData(std::shared_ptr<XFileDocument> document, XFileNode* node)
        : m_document(std::move(document)), m_node(node) {}

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override;
    HRESULT GetName(LPSTR name, LPDWORD length) override;
    HRESULT GetId(GUID* id) override;
    HRESULT GetData(LPCSTR member, DWORD* size, void** data) override;
    HRESULT GetType(const GUID** type) override;
    HRESULT GetNextObject(IDirectXFileObject** child) override;

  private:
    std::shared_ptr<XFileDocument> m_document;
    XFileNode* m_node;
    size_t m_nextChild = 0;
    ULONG m_refs = 1;
};

// The name copy shared by data objects and references.
HRESULT XFileCopyName(const std::string& text, LPSTR name, LPDWORD length);
