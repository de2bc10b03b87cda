// The file object: the registered templates, and enumerators over files.
#pragma once

#include "XFileTemplate.h"
#include "xfile/dxfile.h"

class XFileRoot : public IDirectXFile {
  public:
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override;
    HRESULT CreateEnumObject(LPVOID source, DXFILELOADOPTIONS options,
                             IDirectXFileEnumObject** enumObject) override;
    HRESULT RegisterTemplates(LPVOID data, DWORD size) override;

  private:
    XFileTemplateSet m_templates;
    ULONG m_refs = 1;
};
