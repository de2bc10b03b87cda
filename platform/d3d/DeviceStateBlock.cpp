#include "d3d/DeviceStateBlock.h"

#include <cstring>
#include <utility>

#include "d3d/Direct3DTexture8.h"
#include "d3d/d3dx8.h"

namespace {

template <typename T>
bool SameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

DeviceStateBlock::DeviceStateBlock(std::function<void()> beforeChange)
    : m_beforeChange(std::move(beforeChange)) {
    Reset();
}

void DeviceStateBlock::Reset() {
    ResetStateValues(m_renderStates, m_stageStates);
    m_texture = nullptr;
    D3DXMATRIX identity;
    m_transforms.fill(*D3DXMatrixIdentity(&identity));
    m_material = D3DMATERIAL8{};
    m_lights.fill(DefaultLight());
    m_lightEnabled.fill(false);
    m_fvf = 0;
    m_changed = ~0u;
}

void DeviceStateBlock::Change(unsigned flags) {
    if (m_beforeChange) m_beforeChange();
    m_changed |= flags;
}

unsigned DeviceStateBlock::TakeChanges() {
    unsigned changed = m_changed;
    m_changed = 0;
    return changed;
}

HRESULT DeviceStateBlock::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    const StateDefault* entry = FindRenderState(state);
    if (!entry || !IsSupportedRenderStateValue(state, value)) return D3DERR_INVALIDCALL;
    if (m_renderStates[state] == value) return D3D_OK;
    Change(entry->dirty);
    m_renderStates[state] = value;
    return D3D_OK;
}

HRESULT DeviceStateBlock::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) const {
    if (!FindRenderState(state) || !value) return D3DERR_INVALIDCALL;
    *value = m_renderStates[state];
    return D3D_OK;
}

HRESULT DeviceStateBlock::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    const StageDefault* entry = FindStageState(type);
    if (stage != 0 || !entry) return D3DERR_INVALIDCALL;
    if (m_stageStates[type] == value) return D3D_OK;
    Change(entry->dirty);
    m_stageStates[type] = value;
    return D3D_OK;
}

HRESULT DeviceStateBlock::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type,
                                               DWORD* value) const {
    if (stage != 0 || !FindStageState(type) || !value) return D3DERR_INVALIDCALL;
    *value = m_stageStates[type];
    return D3D_OK;
}

HRESULT DeviceStateBlock::SetTexture(DWORD stage, IDirect3DTexture8* texture) {
    if (stage != 0) return D3DERR_INVALIDCALL;
    if (texture == m_texture) return D3D_OK;
    Change(0);  // the texture is bound at each draw
    m_texture = static_cast<Direct3DTexture8*>(texture);
    return D3D_OK;
}

void DeviceStateBlock::ForgetTexture(const Direct3DTexture8* texture) {
    if (m_texture == texture) m_texture = nullptr;
}

DeviceStateBlock::TransformSlot DeviceStateBlock::SlotOf(D3DTRANSFORMSTATETYPE state) {
    switch (state) {
        case D3DTS_WORLD:
            return WORLD;
        case D3DTS_VIEW:
            return VIEW;
        case D3DTS_PROJECTION:
            return PROJECTION;
        default:
            return NO_SLOT;
    }
}

HRESULT DeviceStateBlock::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
    const TransformSlot slot = SlotOf(state);
    if (!matrix || slot == NO_SLOT) return D3DERR_INVALIDCALL;
    if (SameBytes(m_transforms[slot], *matrix)) return D3D_OK;
    Change(DIRTY_TRANSFORMS);
    m_transforms[slot] = *matrix;
    return D3D_OK;
}

HRESULT DeviceStateBlock::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) const {
    const TransformSlot slot = SlotOf(state);
    if (!matrix || slot == NO_SLOT) return D3DERR_INVALIDCALL;
    *matrix = m_transforms[slot];
    return D3D_OK;
}

HRESULT DeviceStateBlock::SetMaterial(const D3DMATERIAL8* material) {
    if (!material) return D3DERR_INVALIDCALL;
    if (SameBytes(m_material, *material)) return D3D_OK;
    Change(DIRTY_MATERIAL);
    m_material = *material;
    return D3D_OK;
}

HRESULT DeviceStateBlock::SetLight(DWORD index, const D3DLIGHT8* light) {
    if (index >= DEVICE_MAX_LIGHTS || !light || !IsSupportedLight(*light)) return D3DERR_INVALIDCALL;
    if (SameBytes(m_lights[index], *light)) return D3D_OK;
    Change(DIRTY_LIGHTS);
    m_lights[index] = *light;
    return D3D_OK;
}

HRESULT DeviceStateBlock::LightEnable(DWORD index, BOOL enable) {
    if (index >= DEVICE_MAX_LIGHTS) return D3DERR_INVALIDCALL;
    if (m_lightEnabled[index] == (enable != FALSE)) return D3D_OK;
    Change(DIRTY_LIGHTS);
    m_lightEnabled[index] = enable != FALSE;
    return D3D_OK;
}

HRESULT DeviceStateBlock::SetVertexShader(DWORD fvf) {
    if (!IsSupportedFvf(fvf)) return D3DERR_INVALIDCALL;
    if (fvf == m_fvf) return D3D_OK;
    Change(0);  // the layout is bound at each draw
    m_fvf = fvf;
    return D3D_OK;
}
