// Short forms of the rotation matrices the enemy kinds turn their models with.
#pragma once

#include "d3d/d3dx8.h"

inline D3DXMATRIX RotX(float angle) {
    D3DXMATRIX m;
    D3DXMatrixRotationX(&m, angle);
    return m;
}

inline D3DXMATRIX RotY(float angle) {
    D3DXMATRIX m;
    D3DXMatrixRotationY(&m, angle);
    return m;
}
