/*
 * Serves one parsed node through the reference-counted IDirectXFileData interface. The getters
 * read straight from the node, and GetNextObject walks its children with a cursor that moves only
 * forward. The wrapper holds a share of the document, which owns the nodes, so the pointer from
 * GetData stays good only while something still holds that document.
 */
#include "XFileData.h"

#include <cstring>

#include "XFileReference.h"

HRESULT XFileCopyName(const std::string& text, LPSTR name, LPDWORD length) {
    if (!length) return DXFILEERR_BADVALUE;
    // The count includes the closing zero, so "Cube" needs 5, but an unnamed object needs 0 and
    // nothing is written to the buffer.
    const DWORD needed = text.empty() ? 0 : static_cast<DWORD>(text.size() + 1);
    if (!name) {
        *length = needed;
        return DXFILE_OK;
    }
    if (*length < needed) return DXFILEERR_BADVALUE;
    if (needed) std::memcpy(name, text.c_str(), needed);
    *length = needed;
    return DXFILE_OK;
}

HRESULT XFileData::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IDirectXFileData || iid == IID_IDirectXFileObject) {
        AddRef();
        *object = static_cast<IDirectXFileData*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG XFileData::Release() {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
}

HRESULT XFileData::GetName(LPSTR name, LPDWORD length) { return XFileCopyName(m_node->name, name, length); }

HRESULT XFileData::GetId(GUID* id) {
    if (!id) return DXFILEERR_BADVALUE;
    *id = m_node->hasId ? m_node->id : GUID{};
    return DXFILE_OK;
}

HRESULT XFileData::GetData(LPCSTR member, DWORD* size, void** data) {
    // Only the whole data block can be asked for; naming a member is refused.
    if (member || !size || !data) return DXFILEERR_BADVALUE;
    *size = static_cast<DWORD>(m_node->data.size());
    *data = m_node->data.data();
    return DXFILE_OK;
}

HRESULT XFileData::GetType(const GUID** type) {
    if (!type) return DXFILEERR_BADVALUE;
    *type = &m_node->type->id;
    return DXFILE_OK;
}

HRESULT XFileData::GetNextObject(IDirectXFileObject** child) {
    if (!child) return DXFILEERR_BADVALUE;
    if (m_nextChild >= m_node->children.size()) return DXFILEERR_NOMOREOBJECTS;
    XFileChild& next = m_node->children[m_nextChild++];
    // A nested object's wrapper starts with one reference, which the caller must release.
    if (next.object) {
        *child = new XFileData(m_document, next.object.get());
    } else {
        *child = new XFileReference(m_document, next);
    }
    return DXFILE_OK;
}
