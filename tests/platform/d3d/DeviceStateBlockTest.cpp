// The state both devices keep: a change is announced before the new value is
// taken, and reported once with what it affects.
#include <gtest/gtest.h>

#include <vector>

#include "d3d/DeviceStateBlock.h"
#include "d3d/d3dx8.h"

namespace {

TEST(DeviceStateBlockTest, OnlyANewValueIsAnnouncedAndTheOldOneIsStillSetThen) {
    std::vector<DWORD> seen;  // the cull mode set when each change was announced
    DeviceStateBlock* block = nullptr;
    DeviceStateBlock states([&] { seen.push_back(block->RenderStates()[D3DRS_CULLMODE]); });
    block = &states;

    EXPECT_EQ(states.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
    EXPECT_EQ(states.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE), D3D_OK);
    EXPECT_EQ(states.SetRenderState(static_cast<D3DRENDERSTATETYPE>(200), 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(states.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE), D3DERR_INVALIDCALL);
    EXPECT_EQ(seen, std::vector<DWORD>{D3DCULL_CCW});

    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    EXPECT_EQ(states.SetTransform(D3DTS_WORLD, &identity), D3D_OK);  // as it was
    EXPECT_EQ(states.LightEnable(0, FALSE), D3D_OK);                 // as it was
    EXPECT_EQ(states.SetVertexShader(D3DFVF_XYZ), D3D_OK);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(DeviceStateBlockTest, ChangesAreReportedOnceWithWhatTheyAffect) {
    DeviceStateBlock states;
    EXPECT_EQ(states.TakeChanges(), ~0u) << "everything is new after creation";
    EXPECT_EQ(states.TakeChanges(), 0u);

    D3DXMATRIX view;
    D3DXMatrixTranslation(&view, 1.0f, 2.0f, 3.0f);
    states.SetTransform(D3DTS_VIEW, &view);
    states.SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    EXPECT_EQ(states.TakeChanges(), unsigned{DIRTY_TRANSFORMS | DIRTY_SAMPLER});
    EXPECT_EQ(states.TakeChanges(), 0u);

    states.Reset();
    EXPECT_EQ(states.TakeChanges(), ~0u);
    D3DMATRIX kept;
    EXPECT_EQ(states.GetTransform(D3DTS_VIEW, &kept), D3D_OK);
    EXPECT_EQ(kept._41, 0.0f) << "Reset brings back the identity";
}

}  // namespace
