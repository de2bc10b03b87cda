// A frame of a model: name, place in the tree, file transform, the rest pose
// used by animation, and the meshes and keys that belong to it. During
// loading the same record also carries one animation's keys.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "d3d/d3dx8.h"

struct CD3DMesh;

struct RotateKey {
    DWORD time;
    float x, y, z, w;  // a quaternion
};

struct ScaleKey {
    DWORD time;
    float x, y, z;
};

struct PositionKey {
    DWORD time;
    float x, y, z;
};

// A whole local transform at a time, as some exporters write their keys.
struct MatrixKey {
    DWORD time;
    D3DXMATRIX matrix;
};

struct CD3DFrame {
    CD3DFrame();
    CD3DFrame(const CD3DFrame&) = delete;
    CD3DFrame& operator=(const CD3DFrame&) = delete;
    ~CD3DFrame();  // defined where CD3DMesh is a complete type

    std::string m_name;
    CD3DFrame* m_parent = nullptr;
    D3DXMATRIX m_matrix;
    D3DXMATRIX m_restRotation;
    D3DXMATRIX m_restScale;
    D3DXMATRIX m_restTranslation;
    D3DXMATRIX m_animMatrix;
    int m_animated = 0;
    DWORD m_positionKeyCount = 0;
    DWORD m_rotationKeyCount = 0;
    DWORD m_scaleKeyCount = 0;
    DWORD m_matrixKeyCount = 0;
    std::vector<std::unique_ptr<CD3DMesh>> m_meshes;
    std::vector<RotateKey> m_rotationKeys;
    std::vector<ScaleKey> m_scaleKeys;
    std::vector<PositionKey> m_positionKeys;
    std::vector<MatrixKey> m_matrixKeys;  // when present, they alone give the animated transform
};
