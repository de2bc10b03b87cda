/*
 * Checks the size, mode and apply value of a parameter block and stores it whole; until one is
 * set, reading gives back all zeros.
 */
#include "music/DirectSound3DBuffer.h"

HRESULT DirectSound3DBuffer::SetAllParameters(const DS3DBUFFER* parameters, DWORD apply) {
    if (!parameters || parameters->dwSize != sizeof(DS3DBUFFER) || apply > DS3D_DEFERRED ||
        parameters->dwMode > DS3DMODE_DISABLE)
        return DSERR_INVALIDPARAM;
    m_parameters = *parameters;
    return S_OK;
}

HRESULT DirectSound3DBuffer::GetAllParameters(DS3DBUFFER* parameters) {
    if (!parameters) return DSERR_INVALIDPARAM;
    *parameters = m_parameters;
    return S_OK;
}
