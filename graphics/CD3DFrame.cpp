/*
 * Starts a new frame with identity matrices, so a transform the file leaves out changes nothing.
 */
#include "graphics/CD3DFrame.h"

#include "graphics/CD3DMesh.h"

CD3DFrame::CD3DFrame() {
    D3DXMatrixIdentity(&m_matrix);
    D3DXMatrixIdentity(&m_restRotation);
    D3DXMatrixIdentity(&m_restScale);
    D3DXMatrixIdentity(&m_restTranslation);
    D3DXMatrixIdentity(&m_animMatrix);
}

CD3DFrame::~CD3DFrame() = default;
