// The game's models on the real device: loading them as the game does,
// the camera, projection and light the scenes set, and the picture read back.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ModelTestFiles.h"
#include "TestDevice.h"
#include "graphics/CBreakModel.h"
#include "graphics/CD3DObject.h"
#include "graphics/CDirectX8.h"
#include "graphics/CLight.h"

// ".\data\xfile\<name>", the way the game names its models.
inline std::string ModelPath(const std::string& name) { return ".\\data\\xfile\\" + name; }

// A model loaded with the messages its loading showed.
struct LoadedModel {
    std::unique_ptr<CD3DObject> model = std::make_unique<CD3DObject>();
    std::string messages;
};

inline LoadedModel LoadModel(const std::string& name) {
    LoadedModel loaded;
    loaded.messages = ModelMessages([&] { loaded.model->Create(ModelPath(name).c_str()); });
    return loaded;
}

// The longest key time of any animated frame: how long the animation runs.
inline DWORD AnimationLength(const CD3DObject& model) {
    DWORD length = 0;
    for (const auto& frame : model.m_frames) {
        for (const RotateKey& k : frame->m_rotationKeys) length = std::max(length, k.time);
        for (const ScaleKey& k : frame->m_scaleKeys) length = std::max(length, k.time);
        for (const PositionKey& k : frame->m_positionKeys) length = std::max(length, k.time);
    }
    return length;
}

inline std::vector<CD3DMesh*> Meshes(const CD3DObject& model) {
    std::vector<CD3DMesh*> meshes;
    for (const auto& frame : model.m_frames)
        for (const auto& mesh : frame->m_meshes) meshes.push_back(mesh.get());
    return meshes;
}

inline DWORD Triangles(const CD3DObject& model) {
    DWORD count = 0;
    for (CD3DMesh* mesh : Meshes(model)) count += mesh->m_mesh ? mesh->m_mesh->GetNumFaces() : 0;
    return count;
}

// The device with the game's fixed states and the scenes' light, drawing
// one picture at a time.
class ModelStage {
  public:
    ModelStage() {
        CDirectX8::s_device = m_device.Device();
        if (!Device()) return;
        Device()->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
        Device()->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        Device()->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
        Device()->SetRenderState(D3DRS_AMBIENT, 0x44444444);
        Device()->SetRenderState(D3DRS_LIGHTING, TRUE);
        Device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        D3DLIGHT8 light{};
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
        light.Ambient = {0.3f, 0.3f, 0.3f, 0.0f};
        light.Direction = {1.0f, -1.0f, 1.0f};
        m_light.SetLight(light);
        StageCamera(2.0f);
    }
    ~ModelStage() { CDirectX8::s_device = nullptr; }
    ModelStage(const ModelStage&) = delete;
    ModelStage& operator=(const ModelStage&) = delete;

    IDirect3DDevice8* Device() const { return m_device.Device(); }

    void View(D3DXVECTOR3 eye, D3DXVECTOR3 at, D3DXVECTOR3 up) {
        D3DXMATRIX view;
        D3DXMatrixLookAtLH(&view, &eye, &at, &up);
        Device()->SetTransform(D3DTS_VIEW, &view);
    }
    void Projection(float zNear) {
        D3DXMATRIX projection;
        D3DXMatrixPerspectiveFovLH(&projection, CAMERA_FOV_Y, 640.0f / 480.0f, zNear, 500.0f);
        Device()->SetTransform(D3DTS_PROJECTION, &projection);
    }
    // The stages' camera: eye (0, -2, -6.5) looking at (0, 2, 0).
    void StageCamera(float zNear) {
        View({0.0f, -2.0f, -6.5f}, {0.0f, 2.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
        Projection(zNear);
    }
    void Cull(DWORD mode) { Device()->SetRenderState(D3DRS_CULLMODE, mode); }

    // Clears to black, runs draw inside a scene and reads the picture back.
    template <typename Draw>
    TestPicture Shoot(Draw draw) {
        Device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        Device()->BeginScene();
        draw();
        Device()->EndScene();
        return D3DTestDevice::ReadPicture();
    }

  private:
    D3DTestDevice m_device;
    CLight m_light;
};
