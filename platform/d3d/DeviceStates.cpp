#include "d3d/DeviceStates.h"

#include "d3d/GLApi.h"

namespace {

// The render states the device knows, with their values after creation and
// Reset, and what a change to each affects.
const StateDefault RENDER_STATES[] = {
    {D3DRS_ZENABLE, D3DZB_TRUE, DIRTY_FIXED_FUNCTION},
    {D3DRS_FILLMODE, D3DFILL_SOLID, DIRTY_FIXED_FUNCTION},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD, 0},
    {D3DRS_ZWRITEENABLE, TRUE, DIRTY_FIXED_FUNCTION},
    {D3DRS_ALPHATESTENABLE, FALSE, DIRTY_STAGE},
    {D3DRS_SRCBLEND, D3DBLEND_ONE, DIRTY_FIXED_FUNCTION},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO, DIRTY_FIXED_FUNCTION},
    {D3DRS_CULLMODE, D3DCULL_CCW, DIRTY_FIXED_FUNCTION},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL, DIRTY_FIXED_FUNCTION},
    {D3DRS_ALPHAREF, 0, DIRTY_STAGE},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS, DIRTY_STAGE},
    {D3DRS_ALPHABLENDENABLE, FALSE, DIRTY_FIXED_FUNCTION},
    {D3DRS_SPECULARENABLE, FALSE, DIRTY_MATERIAL},
    {D3DRS_LIGHTING, TRUE, DIRTY_MATERIAL},
    {D3DRS_AMBIENT, 0, DIRTY_MATERIAL},
};

// By default colour is texture times diffuse, while alpha comes from the texture alone. A flag of
// 0, as for the mip filter, marks nothing for update.
const StageDefault STAGE_STATES[] = {
    {D3DTSS_COLOROP, D3DTOP_MODULATE, DIRTY_STAGE},
    {D3DTSS_COLORARG1, D3DTA_TEXTURE, DIRTY_STAGE},
    {D3DTSS_COLORARG2, D3DTA_CURRENT, DIRTY_STAGE},
    {D3DTSS_ALPHAOP, D3DTOP_SELECTARG1, DIRTY_STAGE},
    {D3DTSS_ALPHAARG1, D3DTA_TEXTURE, DIRTY_STAGE},
    {D3DTSS_ALPHAARG2, D3DTA_CURRENT, DIRTY_STAGE},
    {D3DTSS_ADDRESSU, D3DTADDRESS_WRAP, DIRTY_SAMPLER},
    {D3DTSS_ADDRESSV, D3DTADDRESS_WRAP, DIRTY_SAMPLER},
    {D3DTSS_MAGFILTER, D3DTEXF_POINT, DIRTY_SAMPLER},
    {D3DTSS_MINFILTER, D3DTEXF_POINT, DIRTY_SAMPLER},
    {D3DTSS_MIPFILTER, D3DTEXF_NONE, 0},
};

}  // namespace

// The entry lives in a static table, so the pointer stays valid and must not be freed.
const StateDefault* FindRenderState(D3DRENDERSTATETYPE state) {
    for (const StateDefault& entry : RENDER_STATES)
        if (entry.state == state) return &entry;
    return nullptr;
}

const StageDefault* FindStageState(D3DTEXTURESTAGESTATETYPE type) {
    for (const StageDefault& entry : STAGE_STATES)
        if (entry.type == type) return &entry;
    return nullptr;
}

bool IsSupportedRenderStateValue(D3DRENDERSTATETYPE state, DWORD value) {
    if (state == D3DRS_SHADEMODE) return value == D3DSHADE_GOURAUD;
#if PLATFORM_GLES
    if (state == D3DRS_FILLMODE) return value == D3DFILL_SOLID;  // OpenGL ES fills every triangle
#endif
    return true;
}

void ResetStateValues(std::array<DWORD, 256>& renderStates, std::array<DWORD, 32>& stageStates) {
    // Clearing first makes states without a table entry read as 0 instead of keeping an earlier
    // value.
    renderStates.fill(0);
    for (const StateDefault& entry : RENDER_STATES) renderStates[entry.state] = entry.value;
    stageStates.fill(0);
    for (const StageDefault& entry : STAGE_STATES) stageStates[entry.type] = entry.value;
}

D3DLIGHT8 DefaultLight() {
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
    light.Direction = D3DVECTOR{0.0f, 0.0f, 1.0f};
    return light;
}

bool IsSupportedLight(const D3DLIGHT8& light) {
    bool positional = light.Type == D3DLIGHT_POINT || light.Type == D3DLIGHT_SPOT;
    bool attenuates = light.Attenuation0 > 0.0f || light.Attenuation1 > 0.0f || light.Attenuation2 > 0.0f;
    bool known = positional || light.Type == D3DLIGHT_DIRECTIONAL;
    // Range and attenuation matter only for point and spot lights. With all three factors at 0 the
    // shader would divide by zero at every distance, so such a light is refused.
    return known && (!positional || (attenuates && light.Range >= 0.0f));
}

bool IsSupportedFvf(DWORD fvf) {
    const DWORD known =
        D3DFVF_XYZ | D3DFVF_XYZRHW | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;
    DWORD position = fvf & (D3DFVF_XYZ | D3DFVF_XYZRHW);
    // Exactly one position format must be set: neither or both fail. XYZ with NORMAL and TEX1
    // passes, while any bit outside the known set is refused.
    return !(fvf & ~known) && (position == D3DFVF_XYZ || position == D3DFVF_XYZRHW);
}

bool PrimitiveVertexCount(D3DPRIMITIVETYPE type, UINT primitiveCount, UINT* count) {
    switch (type) {
        case D3DPT_POINTLIST:
            *count = primitiveCount;
            return true;
        case D3DPT_LINELIST:
            *count = primitiveCount * 2;
            return true;
        case D3DPT_LINESTRIP:
            *count = primitiveCount + 1;
            return true;
        case D3DPT_TRIANGLELIST:
            *count = primitiveCount * 3;
            return true;
        case D3DPT_TRIANGLESTRIP:
        case D3DPT_TRIANGLEFAN:
            *count = primitiveCount + 2;
            return true;
    }
    return false;
}
