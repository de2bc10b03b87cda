/*
 * Keeps one listener parameter block that is set and read back as a whole; a null pointer, a wrong
 * dwSize or an unknown apply value is refused and leaves the stored block unchanged.
 */
#include "music/DirectSound3DListener.h"

HRESULT DirectSound3DListener::SetAllParameters(const DS3DLISTENER* parameters, DWORD apply) {
    if (!parameters || parameters->dwSize != sizeof(DS3DLISTENER) || apply > DS3D_DEFERRED)
        return DSERR_INVALIDPARAM;
    m_parameters = *parameters;
    return S_OK;
}

HRESULT DirectSound3DListener::GetAllParameters(DS3DLISTENER* parameters) {
    if (!parameters) return DSERR_INVALIDPARAM;
    *parameters = m_parameters;
    return S_OK;
}
