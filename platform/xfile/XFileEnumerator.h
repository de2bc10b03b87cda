// Hands out the top-level data objects of one file in file order.
#pragma once

#include <memory>

#include "XFileDocument.h"
#include "xfile/dxfile.h"

class XFileEnumerator : public IDirectXFileEnumObject {
  public:
    explicit XFileEnumerator(std::shared_ptr<XFileDocument> document) : m_document(std::move(document)) {}

    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override;
    HRESULT GetNextDataObject(IDirectXFileData** data) override;

  private:
    std::shared_ptr<XFileDocument> m_document;
    ULONG m_refs = 1;
};
