/*
 * Presents one reference child as a COM object. Name and GUID come straight from m_reference,
 * which is not a copy and must outlive this object; Resolve has the document look up the target
 * and wraps it in a new XFileData.
 */
#include "XFileReference.h"

#include "XFileData.h"

HRESULT XFileReference::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IDirectXFileDataReference || iid == IID_IDirectXFileObject) {
        AddRef();
        *object = static_cast<IDirectXFileDataReference*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG XFileReference::Release() {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

HRESULT XFileReference::GetName(LPSTR name, LPDWORD length) {
    return XFileCopyName(m_reference.referenceName, name, length);
}

// A reference without a GUID yields an all-zero id and still DXFILE_OK, so success does not prove
// that it has one.
HRESULT XFileReference::GetId(GUID* id) {
    if (!id) return DXFILEERR_BADVALUE;
    *id = m_reference.hasReferenceId ? m_reference.referenceId : GUID{};
    return DXFILE_OK;
}

HRESULT XFileReference::Resolve(IDirectXFileData** data) {
    if (!data) return DXFILEERR_BADVALUE;
    XFileNode* target = m_document->Find(m_reference.referenceName,
                                         m_reference.hasReferenceId ? &m_reference.referenceId : nullptr);
    if (!target) return DXFILEERR_BADDATAREFERENCE;
    *data = new XFileData(m_document, target);
    return DXFILE_OK;
}
