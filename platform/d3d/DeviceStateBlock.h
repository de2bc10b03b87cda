// The Direct3D state a device keeps, the same in every device: render and
// texture-stage states, the texture, the transforms, the material, the
// lights and the vertex format, and what of it changed since the drawing
// last took it. Each Set call checks its arguments and answers as Direct3D
// does.
#pragma once

#include <array>
#include <functional>

#include "d3d/DeviceStates.h"
#include "d3d/d3d8.h"

class Direct3DTexture8;

class DeviceStateBlock {
  public:
    // beforeChange, when given, runs before any state takes a new value: a
    // device that gathers draws draws them under the states they were made with.
    explicit DeviceStateBlock(std::function<void()> beforeChange = nullptr);

    // Every state back to its value after creation; all of it counts as changed.
    void Reset();

    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) const;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) const;
    // The block keeps no reference on the texture.
    HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture);
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix);
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) const;
    HRESULT SetMaterial(const D3DMATERIAL8* material);
    HRESULT SetLight(DWORD index, const D3DLIGHT8* light);
    HRESULT LightEnable(DWORD index, BOOL enable);
    HRESULT SetVertexShader(DWORD fvf);
    // A texture that is destroyed while set is unset.
    void ForgetTexture(const Direct3DTexture8* texture);

    const std::array<DWORD, 256>& RenderStates() const { return m_renderStates; }
    const std::array<DWORD, 32>& StageStates() const { return m_stageStates; }
    Direct3DTexture8* Texture() const { return m_texture; }
    const D3DMATRIX& World() const { return m_transforms[WORLD]; }
    const D3DMATRIX& View() const { return m_transforms[VIEW]; }
    const D3DMATRIX& Projection() const { return m_transforms[PROJECTION]; }
    const D3DMATERIAL8& Material() const { return m_material; }
    const D3DLIGHT8& Light(int index) const { return m_lights[index]; }
    bool LightEnabled(int index) const { return m_lightEnabled[index]; }
    DWORD Fvf() const { return m_fvf; }

    // What changed (DirtyFlag bits) since the last call, and from then on nothing.
    unsigned TakeChanges();
    // Counts as changed what a device altered behind the states' back.
    void MarkChanged(unsigned flags) { m_changed |= flags; }

  private:
    enum TransformSlot { WORLD, VIEW, PROJECTION, TRANSFORM_SLOTS, NO_SLOT = TRANSFORM_SLOTS };

    static TransformSlot SlotOf(D3DTRANSFORMSTATETYPE state);
    // Runs beforeChange and notes the change.
    void Change(unsigned flags);

    std::function<void()> m_beforeChange;
    std::array<DWORD, 256> m_renderStates{};
    std::array<DWORD, 32> m_stageStates{};
    Direct3DTexture8* m_texture = nullptr;
    std::array<D3DMATRIX, TRANSFORM_SLOTS> m_transforms{};
    D3DMATERIAL8 m_material{};
    std::array<D3DLIGHT8, DEVICE_MAX_LIGHTS> m_lights{};
    std::array<bool, DEVICE_MAX_LIGHTS> m_lightEnabled{};
    DWORD m_fvf = 0;
    unsigned m_changed = ~0u;
};
