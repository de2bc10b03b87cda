// The device's shader variants: which states share one, which are compiled
// ahead, and a variant that does not compile.
#include <gtest/gtest.h>

#include <string>

#include "TestDevice.h"
#include "d3d/DeviceShader.h"
#include "d3d/DeviceShaderCache.h"
#include "d3d/DeviceShaderKey.h"

namespace {

DeviceShaderKey Key(bool pretransformed, bool lit, bool texture, DWORD alphaFunc) {
    std::array<DWORD, 256> renderStates;
    std::array<DWORD, 32> stageStates;
    ResetStateValues(renderStates, stageStates);
    DeviceShaderKey key;
    key.SetVertexPath(pretransformed, lit, true, true);
    key.AddLight(D3DLIGHT_DIRECTIONAL);
    key.SetStage(texture, stageStates);
    key.SetAlphaTest(true, alphaFunc);
    return key;
}

bool Same(const DeviceShaderKey& a, const DeviceShaderKey& b) { return !(a < b) && !(b < a); }

TEST(DeviceShaderKeyTest, StatesThatCannotChangeTheDrawShareAVariant) {
    // Pre-transformed vertices are never lit, so the lighting states do not count.
    EXPECT_TRUE(Same(Key(true, true, true, D3DCMP_ALWAYS), Key(true, false, true, D3DCMP_ALWAYS)));
    EXPECT_FALSE(Same(Key(false, true, true, D3DCMP_ALWAYS), Key(false, false, true, D3DCMP_ALWAYS)));
    // An alpha test that passes everything is no test.
    EXPECT_TRUE(Same(Key(true, false, true, D3DCMP_ALWAYS), Key(true, false, true, 0)));
    EXPECT_FALSE(Same(Key(true, false, true, D3DCMP_LESS), Key(true, false, true, D3DCMP_GREATER)));
    // Without a texture the stage operations do not count.
    std::array<DWORD, 256> renderStates;
    std::array<DWORD, 32> stageStates;
    ResetStateValues(renderStates, stageStates);
    DeviceShaderKey untextured, textured;
    untextured.SetStage(false, stageStates);
    textured.SetStage(true, stageStates);
    stageStates[D3DTSS_COLOROP] = D3DTOP_SELECTARG2;
    DeviceShaderKey untexturedOther, texturedOther;
    untexturedOther.SetStage(false, stageStates);
    texturedOther.SetStage(true, stageStates);
    EXPECT_TRUE(Same(untextured, untexturedOther));
    EXPECT_FALSE(Same(textured, texturedOther));
}

TEST(DeviceShaderTest, AVariantThatDoesNotCompileSaysWhyAndLeavesNothing) {
    D3DTestDevice test;  // for a current OpenGL context
    ASSERT_NE(test.Device(), nullptr) << SDL_GetError();
    DeviceShader broken;
    std::string error;
    EXPECT_FALSE(broken.Create(Key(false, true, true, 0).Defines() + "#define LIGHTS light(\n", &error));
    EXPECT_EQ(broken.program, 0u);
    EXPECT_NE(error.find("vertex shader: "), std::string::npos) << error;
    EXPECT_GT(error.size(), std::string("vertex shader: ").size());

    DeviceShader working;
    ASSERT_TRUE(working.Create(Key(false, true, true, D3DCMP_GREATER).Defines(), &error)) << error;
    EXPECT_NE(working.program, 0u);
    EXPECT_NE(working.alphaRef, -1);
    EXPECT_NE(working.lightDirection, -1);
    EXPECT_EQ(working.targetSize, -1);
    working.Destroy();
    EXPECT_EQ(working.program, 0u);
}

TEST(DeviceShaderCacheTest, EveryVertexPathSeenIsReadyForEveryPixelSetupSeen) {
    D3DTestDevice test;  // for a current OpenGL context
    ASSERT_NE(test.Device(), nullptr) << SDL_GetError();
    DeviceShaderCache cache;
    // A lit draw without a texture: ready too on the screen and unlit.
    ASSERT_NE(cache.Find(Key(false, true, false, 0)), nullptr);
    EXPECT_EQ(cache.Size(), 3u);
    // A textured screen draw: ready too in the world, unlit and lit.
    ASSERT_NE(cache.Find(Key(true, false, true, 0)), nullptr);
    EXPECT_EQ(cache.Size(), 6u);
    EXPECT_NE(cache.Find(Key(false, false, true, 0)), nullptr);
    EXPECT_NE(cache.Find(Key(false, true, true, 0)), nullptr);
    EXPECT_EQ(cache.Size(), 6u);
    // A second light: the new lit path with both setups.
    DeviceShaderKey twoLights = Key(false, true, true, 0);
    twoLights.AddLight(D3DLIGHT_POINT);
    ASSERT_NE(cache.Find(twoLights), nullptr);
    EXPECT_EQ(cache.Size(), 8u);
    cache.Destroy();
}

}  // namespace
