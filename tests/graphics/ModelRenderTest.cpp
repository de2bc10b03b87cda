// Drawing models through the real device on the offscreen driver: placement
// on screen, key sampling, camera frames, hit spheres, materials and blending.
#include <gtest/gtest.h>

#include <cmath>

#include "ModelTestFiles.h"
#include "TestDevice.h"
#include "graphics/CD3DObject.h"
#include "graphics/CDirectX8.h"
#include "graphics/CLight.h"

namespace {

const float PI = 3.14159265f;

// A square of side 0.4 facing the viewer on -z, with the given material.
std::string Square(const std::string& material, const std::string& extra = "") {
    // Seen from -z the corners run bottom left, top left, top right, bottom right. That is
    // clockwise, so the face survives the D3DCULL_CCW mode set by the fixture. All four corners
    // share one normal, and extra goes in before the material list for child objects such as
    // texture coordinates.
    return "Mesh Square { 4; -0.2; -0.2; 0.0;, -0.2; 0.2; 0.0;, 0.2; 0.2; 0.0;, 0.2; -0.2; 0.0;; 1; 4; 0, 1, "
           "2, 3;;\n"
           " MeshNormals { 1; 0.0; 0.0; -1.0;; 1; 4; 0, 0, 0, 0;; }\n" +
           extra + " MeshMaterialList { 1; 1; 0;; Material { " + material + " } } }\n";
}

// The numbers are the diffuse colour with alpha, the power, the specular and the emissive colour.
// With no emissive part the square stays black unless a light reaches it.
const char* const RED = "1.0; 0.0; 0.0; 1.0;; 0.0; 0.0; 0.0; 0.0;; 0.0; 0.0; 0.0;;";

// Only the first three rows; the user adds the fourth, which is the translation followed by
// "1.0;;".
const char* const IDENTITY_ROWS = "1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, ";

class ModelRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failure here leaves SetUp before m_device is set, and TearDown then skips EndScene.
        ASSERT_NE(m_test.Device(), nullptr) << SDL_GetError();
        m_device = m_test.Device();
        CDirectX8::s_device = m_device;
        // The eye is 5 units in front of the origin on -z. With the 45 degree field of view below,
        // one unit at the origin's depth covers about 116 pixels, since 240 / (5 x tan 22.5) =
        // 115.9.
        D3DXVECTOR3 eye(0.0f, 0.0f, -5.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
        D3DXMatrixLookAtLH(&m_view, &eye, &at, &up);
        D3DXMatrixPerspectiveFovLH(&m_projection, PI / 4, 640.0f / 480.0f, 1.0f, 100.0f);
        m_device->SetTransform(D3DTS_VIEW, &m_view);
        m_device->SetTransform(D3DTS_PROJECTION, &m_projection);
        m_device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
        m_device->SetRenderState(D3DRS_ZENABLE, TRUE);
        // Without ambient light a surface gets its brightness from lights and its emissive colour
        // alone.
        m_device->SetRenderState(D3DRS_AMBIENT, 0);
        // Opaque black is the background; the tests mask off alpha and take 0 to mean that nothing
        // was drawn.
        m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        ASSERT_EQ(m_device->BeginScene(), D3D_OK);
    }
    void TearDown() override {
        if (m_device) m_device->EndScene();
        // The device belongs to m_test, which is destroyed after this, so the global pointer must
        // not outlive it.
        CDirectX8::s_device = nullptr;
    }

    std::string Load(CD3DObject& model, const std::string& name, const std::string& body) {
        // The header line is added here, so body holds only the objects. An empty result means
        // that the load showed no message.
        const std::string path = WriteModelFile(name, "xof 0303txt 0032\n" + body);
        return ModelMessages([&] { model.Create(path.c_str()); });
    }

    // The screen pixel a world point lands on.
    POINT Project(float x, float y, float z) const {
        // The world matrix is the identity, so the point is taken as it stands in the world. The
        // fixture's own view and projection are used, not the device's, so the result no longer
        // fits once a camera frame has changed the view. The origin lands on the middle of the
        // screen, and fractions are cut off.
        const D3DVIEWPORT8 viewport = {0, 0, 640, 480, 0.0f, 1.0f};
        D3DXVECTOR3 world(x, y, z), screen;
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        D3DXVec3Project(&screen, &world, &viewport, &m_projection, &m_view, &identity);
        return POINT{static_cast<LONG>(screen.x), static_cast<LONG>(screen.y)};
    }

    uint32_t Pixel(POINT p) const { return D3DTestDevice::ReadPixel(m_device, p.x, p.y); }

    D3DTestDevice m_test;
    IDirect3DDevice8* m_device = nullptr;
    D3DXMATRIX m_view, m_projection;
};

D3DXMATRIX AnimMatrixAt(CD3DObject& model, float time) {
    // Render has to follow SetTime so that the matrix read afterwards belongs to that time. Only
    // the first frame is looked at, so the test file must put its animated frame first.
    model.SetTime(time);
    model.Render();
    return model.m_frames[0]->m_animMatrix;
}

void ExpectMatrixNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected, const char* what) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(actual.m[i][j], expected.m[i][j], 1e-4) << what << " [" << i << j << "]";
}

}  // namespace

TEST_F(ModelRenderTest, ALitModelLandsWhereItsProjectionSays) {
    CLight light;
    // Zeroed first, so the light adds no ambient or specular part. It shines along +z straight
    // onto a face whose normal is -z, which gives the full diffuse red.
    D3DLIGHT8 sun{};
    sun.Type = D3DLIGHT_DIRECTIONAL;
    sun.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    sun.Direction = {0.0f, 0.0f, 1.0f};
    light.SetLight(sun);
    CD3DObject model;
    ASSERT_EQ(Load(model, "lit.x", "Frame Body { " + Square(RED) + "}"), "");
    // The square's centre moves to (1, 0.5), and its edges lie 0.2 to either side. The point at x
    // = 1.3 is thus 0.1 past the edge, roughly 12 pixels.
    model.SetPosition(1.0f, 0.5f, 0.0f);
    model.Render();
    const uint32_t hit = Pixel(Project(1.0f, 0.5f, 0.0f));
    EXPECT_GE((hit >> 16) & 0xff, 250u) << std::hex << hit;
    EXPECT_LE(hit & 0xffff, 0x0202u) << std::hex << hit;
    EXPECT_EQ(Pixel(Project(1.3f, 0.5f, 0.0f)) & 0xffffff, 0u);   // just outside the square
    EXPECT_EQ(Pixel(Project(-1.0f, 0.5f, 0.0f)) & 0xffffff, 0u);  // where it is not
    // Turned half a turn about Y it shows its back, which is culled.
    m_device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    // An axis and an angle in radians. The position set earlier still holds, so the same pixel is
    // checked again.
    model.SetRotation(0.0f, 1.0f, 0.0f, PI);
    model.Render();
    EXPECT_EQ(Pixel(Project(1.0f, 0.5f, 0.0f)) & 0xffffff, 0u);
}

TEST_F(ModelRenderTest, TexturesAreLoadedByTheirNameAndDrawn) {
    // A 2 x 2 green bitmap, bottom-up rows of blue, green, red bytes padded to 4.
    std::vector<uint8_t> bmp = {'B', 'M', 70,   0,    0, 0, 0,    0,    0, 0, 54, 0, 0, 0, 40, 0, 0,  0,
                                2,   0,   0,    0,    2, 0, 0,    0,    1, 0, 24, 0, 0, 0, 0,  0, 16, 0,
                                0,   0,   0x13, 0x0b, 0, 0, 0x13, 0x0b, 0, 0, 0,  0, 0, 0, 0,  0, 0,  0};
    // Two pixels take 6 bytes and 2 bytes of padding bring the row to 8, so the two rows add 16
    // bytes.
    for (int row = 0; row < 2; ++row) bmp.insert(bmp.end(), {0, 255, 0, 0, 255, 0, 0, 0});
    // The picture has to be on disk before the model loads, and its full path goes into the
    // material below.
    const std::string texture = WriteModelFile("green.bmp", bmp);
    CD3DObject model;
    // The emissive colour is white because this test sets no light; it is what makes the texture's
    // own colours visible.
    const std::string white =
        "1.0; 1.0; 1.0; 1.0;; 0.0; 0.0; 0.0; 0.0;; 1.0; 1.0; 1.0;; TextureFilename { \"" + texture + "\"; }";
    ASSERT_EQ(
        Load(model, "textured.x",
             "Frame Body { " +
                 Square(white, "MeshTextureCoords { 4; 0.0; 1.0;, 0.0; 0.0;, 1.0; 0.0;, 1.0; 1.0;; }\n") +
                 "}"),
        "");
    // Stops the test if the texture was not loaded.
    ASSERT_NE(model.m_frames[0]->m_meshes[0]->m_textures[0], nullptr);
    model.Render();
    const uint32_t pixel = Pixel(Project(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(pixel & 0xff00ff, 0u) << std::hex << pixel;
    EXPECT_GE((pixel >> 8) & 0xff, 250u) << std::hex << pixel;
}

// A texture that cannot be read is named once, however many meshes use it; its
// meshes get a clear one-texel stand-in and the rest of the model loads, bounds and all.
TEST_F(ModelRenderTest, AMissingTextureIsNamedOnceAndTheModelLoadsOnWithAClearStandIn) {
    const std::string material =
        "1.0; 1.0; 1.0; 1.0;; 0.0; 0.0; 0.0; 0.0;; 1.0; 1.0; 1.0;; TextureFilename { "
        "\"no_texture_here.bmp\"; }";
    CD3DObject model;
    EXPECT_EQ(
        Load(model, "untextured.x",
             "Frame T { " + Square(material) + "}\nFrame U { " + Square(material) + "}\nFrame Later { }\n"),
        "Error: Failed CD3DObject::LoadMesh D3DXCreateTextureFromFile[no_texture_here.bmp]\n");
    ASSERT_EQ(model.m_frames.size(), 3u);
    for (size_t f = 0; f < 2; ++f) {
        const CD3DMesh& mesh = *model.m_frames[f]->m_meshes.at(0);
        ASSERT_EQ(mesh.m_textures.size(), 1u);
        ASSERT_NE(mesh.m_textures[0], nullptr);
        D3DSURFACE_DESC description;
        ASSERT_EQ(mesh.m_textures[0]->GetLevelDesc(0, &description), D3D_OK);
        EXPECT_EQ(description.Width, 1u);
        EXPECT_GT(mesh.m_radius, 0.0f) << "the bounds were computed";
    }
}

// Subsets sharing a texture file share its one texture on the device, and its check for opacity:
// each subset still gets the answer of its own texture, in whatever order they come.
TEST_F(ModelRenderTest, EachSubsetKnowsWhetherItsTextureIsOpaque) {
    // 2 x 2 TGAs of 32 bits, one solid, one with every texel half clear.
    auto tga = [](uint8_t alpha) {
        std::vector<uint8_t> bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 32, 8};
        for (int texel = 0; texel < 4; ++texel) bytes.insert(bytes.end(), {255, 255, 255, alpha});
        return bytes;
    };
    const std::string solid = WriteModelFile("solid.tga", tga(255));
    const std::string clear = WriteModelFile("clear.tga", tga(128));
    auto material = [](const std::string& texture) {
        return "Material { 1.0; 1.0; 1.0; 1.0;; 0.0; 0.0; 0.0; 0.0;; 1.0; 1.0; 1.0;; TextureFilename { \"" +
               texture + "\"; } }";
    };
    auto square = [](const std::string& first, const std::string& second) {
        return "Mesh { 4; -0.2; -0.2; 0.0;, -0.2; 0.2; 0.0;, 0.2; 0.2; 0.0;, 0.2; -0.2; 0.0;; 1; 4; 0, 1, 2, "
               "3;;\n MeshMaterialList { 2; 1; 0;; " +
               first + " " + second + " } }\n";
    };
    CD3DObject model;
    ASSERT_EQ(Load(model, "shared.x",
                   "Frame A { " + square(material(solid), material(clear)) + "}\nFrame B { " +
                       square(material(clear), material(solid)) + "}\n"),
              "");
    ASSERT_EQ(model.m_frames.size(), 2u);
    const CD3DMesh& a = *model.m_frames[0]->m_meshes.at(0);
    const CD3DMesh& b = *model.m_frames[1]->m_meshes.at(0);
    EXPECT_EQ(a.m_textures[0], b.m_textures[1]);
    EXPECT_EQ(a.m_opaqueTextures, (std::vector<bool>{true, false}));
    EXPECT_EQ(b.m_opaqueTextures, (std::vector<bool>{false, true}));
}

TEST_F(ModelRenderTest, KeysAreSampledAtTheModelsTime) {
    CD3DObject model;
    // Rotation keys at 0 (none) and 100 (a quarter turn about Y, stored w, x, y, z);
    // position keys at 0 and 10.
    ASSERT_EQ(Load(model, "keys.x",
                   "Frame Spin { " + Square(RED) +
                       "}\nAnimationSet { Animation { { Spin }\n"
                       " AnimationKey { 0; 2; 0; 4; 1.0, 0.0, 0.0, 0.0;;, 100; 4; 0.70710678, 0.0, "
                       "0.70710678, 0.0;;; }\n"
                       " AnimationKey { 2; 2; 0; 3; 0.0, 0.0, 0.0;;, 10; 3; 10.0, 0.0, 0.0;;; } } }\n"),
              "");
    // Each key is used as its conjugate: the quarter turn shows as RotationY(-pi/2).
    const struct {
        float time;
        float turn;  // fraction of the quarter turn
        // The period is the last key's time plus one, so position runs with 11 and rotation with
        // 101. At 150 this gives 150 - 13 x 11 = 7 for the position. At 10.5 the position is past
        // its last key and halfway back from 10 to 0, which is 5.
        float x;     // of the translation; position keys loop with period 11
    } cases[] = {
        {0.0f, 0.0f, 0.0f},    {-5.0f, 0.0f, 0.0f},  // before the first key: the first key
        {100.0f, 1.0f, 1.0f},                        // at a key
        {150.0f, 0.49f, 7.0f},                       // fmod(150, 101) = 49
        {100.5f, 0.5f, 1.5f},                        // after the last key: halfway back to the first
        {5.0f, 0.05f, 5.0f},   {10.5f, 0.105f, 5.0f},
    };
    // One model serves all times, and they jump back and forth, so a result may not depend on the
    // time drawn before.
    for (const auto& c : cases) {
        D3DXMATRIX rotation, translation, expected;
        // The expected angle grows evenly with time: a turn of 0.05 is 4.5 degrees, negative
        // because of the conjugate.
        D3DXMatrixRotationY(&rotation, -c.turn * PI / 2);
        D3DXMatrixTranslation(&translation, c.x, 0.0f, 0.0f);
        // The rotation comes first, so the translation is not turned by it.
        D3DXMatrixMultiply(&expected, &rotation, &translation);
        ExpectMatrixNear(AnimMatrixAt(model, c.time), expected, std::to_string(c.time).c_str());
    }
}

TEST_F(ModelRenderTest, KeysOfOneKindReplaceOnlyThatPartOfTheFileMatrix) {
    CD3DObject model;
    // File matrix: Scaling(2) x RotationZ(0.5) x Translation(1, 2, 3); only rotation keys.
    D3DXMATRIX scale, turn, move, file;
    D3DXMatrixScaling(&scale, 2.0f, 2.0f, 2.0f);
    D3DXMatrixRotationZ(&turn, 0.5f);
    D3DXMatrixTranslation(&move, 1.0f, 2.0f, 3.0f);
    D3DXMatrixMultiply(&file, &scale, &turn);
    D3DXMatrixMultiply(&file, &file, &move);
    std::string rows;
    // std::to_string writes six decimals, well within the 1e-4 allowed by the comparison.
    for (int i = 0; i < 16; ++i) rows += std::to_string(file.m[i / 4][i % 4]) + (i < 15 ? ", " : ";;");
    ASSERT_EQ(Load(model, "partial.x",
                   "Frame Arm { FrameTransformMatrix { " + rows + " } " + Square(RED) +
                       "}\nAnimation { { Arm } AnimationKey { 0; 1; 0; 4; 1.0, 0.0, 0.0, 0.0;;; } }\n"),
              "");
    D3DXMATRIX expected;
    // The key's identity rotation takes the place of the 0.5 turn about Z, while scale and
    // translation still come from the file. The result has 2 on the diagonal and 1, 2, 3 in the
    // last row.
    D3DXMatrixMultiply(&expected, &scale, &move);
    ExpectMatrixNear(AnimMatrixAt(model, 3.0f), expected, "rest scale and translation");
}

TEST_F(ModelRenderTest, CameraFramesSetTheViewAndHitSpheresFollowTheLastDraw) {
    CD3DObject model;
    const std::string octahedron =
        "Mesh Ball { 6; 10.0; 0.0; 0.0;, -10.0; 0.0; 0.0;, 0.0; 10.0; 0.0;, 0.0; -10.0; 0.0;, 0.0; 0.0; "
        "10.0;, 0.0; "
        "0.0; -10.0;; 2; 3; 0, 2, 4;, 3; 1, 3, 5;; }\n";
    // Each camera frame has its own depth, so the view's _43 tells which one was used: 7, 9 or 11.
    ASSERT_EQ(Load(model, "camera.x",
                   "Frame Ball { " + octahedron + "}\n" + "Frame Camera01 { FrameTransformMatrix { " +
                       IDENTITY_ROWS + "0.0, 0.0, -7.0, 1.0;; } }\n" +
                       "Frame MainCamera { FrameTransformMatrix { " + IDENTITY_ROWS +
                       "0.0, 0.0, -9.0, 1.0;; } }\n" + "Frame CameraCamera { FrameTransformMatrix { " +
                       IDENTITY_ROWS + "0.0, 0.0, -11.0, 1.0;; } }\n"),
              "");
    model.SetPosition(0.0f, 1.0f, 0.0f);
    model.Render();
    D3DXMATRIX view;
    m_device->GetTransform(D3DTS_VIEW, &view);
    // Only MainCamera counts: the view is the inverse of its world transform.
    EXPECT_FLOAT_EQ(view._43, 9.0f);
    // The model's own position counts as well: the camera stands at (0, 1, -9), and the inverse
    // moves by (0, -1, 9).
    EXPECT_FLOAT_EQ(view._42, -1.0f);

    model.SetPosition(20.0f, 0.0f, 0.0f);
    model.Render();
    const CD3DMesh* ball = model.m_frames[0]->m_meshes[0].get();
    ASSERT_FLOAT_EQ(ball->m_radius, 6.0f);
    EXPECT_EQ(HitTest(&model, 0.0f, 1.0f, 0.0f, 1.0f), 0);  // the first draw's place is forgotten
    // The distance 6.99 is below the sum of the radii, 6 + 1 = 7.
    EXPECT_EQ(HitTest(&model, 26.99f, 0.0f, 0.0f, 1.0f), 1);
    EXPECT_EQ(HitTest(&model, 27.0f, 0.0f, 0.0f, 1.0f), 0);  // exactly touching is no hit
    // The point is 6.5 from the centre and has no radius of its own. It misses the sphere of 6,
    // although the mesh itself reaches out to 10.
    EXPECT_EQ(HitTest(&model, 20.0f, 6.5f, 0.0f, 0.0f), 0);  // the radius is not scaled by anything
}

// Placing the hit spheres moves them as a draw would, animation included, and draws nothing.
TEST_F(ModelRenderTest, PlacingTheHitSpheresDrawsNothing) {
    CD3DObject model;
    ASSERT_EQ(
        Load(model, "place.x",
             "Frame Body { " + Square(RED) + "}\n" +
                 "AnimationSet Walk { Animation { {Body} AnimationKey { 2; 2; 0; 3; 0.0, 0.0, 0.0;;, 10; "
                 "3; 0.0, 5.0, 0.0;;; } } }\n"),
        "");
    model.SetPosition(20.0f, 0.0f, 0.0f);
    model.Render();
    uint64_t drawsBefore = 0, bytesBefore = 0, draws = 0, bytes = 0;
    ASSERT_EQ(D3DGetDrawCounters(m_device, &drawsBefore, &bytesBefore), D3D_OK);
    model.SetPosition(-20.0f, 0.0f, 0.0f);
    model.SetTime(10.0f);
    model.PlaceHitSpheres();
    ASSERT_EQ(D3DGetDrawCounters(m_device, &draws, &bytes), D3D_OK);
    EXPECT_EQ(draws, drawsBefore);
    EXPECT_EQ(HitTest(&model, 20.0f, 0.0f, 0.0f, 0.1f), 0);
    EXPECT_EQ(HitTest(&model, -20.0f, 5.0f, 0.0f, 0.1f), 1);
    EXPECT_EQ(HitTest(&model, -20.0f, 0.0f, 0.0f, 0.1f), 0);
}

TEST_F(ModelRenderTest, AFailingDeviceCallStopsTheDrawWithItsMessage) {
    CD3DObject model;
    CDirectX8::s_device = nullptr;  // a mesh built without a device cannot draw
    ASSERT_EQ(Load(model, "nodevice.x", "Frame Body { " + Square(RED) + "}"), "");
    // Put back before drawing, so the failure comes from the mesh built without a device and not
    // from a missing device in Render.
    CDirectX8::s_device = m_device;
    const char* thrown = nullptr;
    try {
        model.Render();
    } catch (const char* text) {
        // The pointer is used after the handler ends, so the thrown text has to outlive the
        // exception.
        thrown = text;
    }
    ASSERT_NE(thrown, nullptr);
    EXPECT_STREQ(thrown, "Failed CD3DObject::Render DrawSubset");
}

// Runs without the fixture and so sets up no device; loading and blending materials do not need
// one here.
TEST(ModelMaterials, BlendingMovesFromTheLoadedMaterials) {
    CD3DObject model;
    const std::string body = std::string("xof 0303txt 0032\nFrame A { ") +
                             Square("0.5; 0.5; 1.0; 0.5;; 8.0; 0.2; 0.2; 0.2;; 0.0; 0.0; 0.0;;") + "}\n";
    model.Create(WriteModelFile("blend.x", body).c_str());
    CD3DMesh* mesh = model.m_frames[0]->m_meshes[0].get();
    D3DMATERIAL8 black{};
    black.Diffuse = black.Ambient = black.Specular = black.Emissive = D3DCOLORVALUE{0.0f, 0.0f, 0.0f, 1.0f};
    // Halfway to black: 0.5 becomes 0.25 and 1 becomes 0.5, while alpha goes from 0.5 towards 1
    // and reaches 0.75. Ambient starts from the diffuse colour, and the power moves from 8 towards
    // 0.
    model.BlendMaterial(black, 0.5f);
    EXPECT_FLOAT_EQ(mesh->m_materials[0].Diffuse.r, 0.25f);
    EXPECT_FLOAT_EQ(mesh->m_materials[0].Diffuse.b, 0.5f);
    EXPECT_FLOAT_EQ(mesh->m_materials[0].Diffuse.a, 0.75f);
    EXPECT_FLOAT_EQ(mesh->m_materials[0].Ambient.g, 0.25f);
    EXPECT_FLOAT_EQ(mesh->m_materials[0].Specular.r, 0.1f);
    EXPECT_FLOAT_EQ(mesh->m_materials[0].Power, 4.0f);
    // The loaded copy must stay as it was, since every blend starts from it.
    EXPECT_FLOAT_EQ(mesh->m_loadedMaterials[0].Diffuse.r, 0.5f);
    // An unknown name changes nothing, even with a full blend.
    model.BlendMeshMaterial("NoSuchMesh", black, 1.0f);
    EXPECT_FLOAT_EQ(mesh->m_materials[0].Diffuse.r, 0.25f);
    // A blend of 0 brings the loaded colour back. Had it started from the current 0.25, it would
    // have stayed there.
    model.BlendMeshMaterial("Square", black, 0.0f);
    EXPECT_FLOAT_EQ(mesh->m_materials[0].Diffuse.r, 0.5f);

    model.SetMeshBlend("NoSuchMesh", D3DBLEND_ONE, D3DBLEND_ONE);
    EXPECT_EQ(mesh->m_srcBlend, static_cast<DWORD>(D3DBLEND_SRCALPHA));
    model.SetMeshBlend("Square", D3DBLEND_ZERO, D3DBLEND_SRCCOLOR);
    EXPECT_EQ(mesh->m_destBlend, static_cast<DWORD>(D3DBLEND_SRCCOLOR));
    // Without a name the factors go to the model's meshes at large, replacing those set by name
    // before.
    model.SetBlend(D3DBLEND_ONE, D3DBLEND_ONE);
    EXPECT_EQ(mesh->m_srcBlend, static_cast<DWORD>(D3DBLEND_ONE));
    EXPECT_EQ(mesh->m_destBlend, static_cast<DWORD>(D3DBLEND_ONE));
}
