/*
 * Wraps the document's next top-level node in a new XFileData; a failed NextObject result, the end
 * of the objects included, is passed on unchanged.
 */
#include "XFileEnumerator.h"

#include "XFileData.h"

ULONG XFileEnumerator::Release() {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

HRESULT XFileEnumerator::GetNextDataObject(IDirectXFileData** data) {
    if (!data) return DXFILEERR_BADVALUE;
    XFileNode* node = nullptr;
    const HRESULT result = m_document->NextObject(node);
    if (FAILED(result)) return result;
    *data = new XFileData(m_document, node);
    return DXFILE_OK;
}
