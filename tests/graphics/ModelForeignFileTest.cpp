// Models written by other tools, loaded through the game's loader in every
// form an X file comes in: strings in binary files, animation references
// after their keys, matrix keys, template names in another case, the later
// standard templates, damaged files and files that would build too much.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "ModelTestFiles.h"
#include "TestDevice.h"
#include "TestWriter.h"
#include "graphics/CD3DObject.h"
#include "graphics/CDirectX8.h"
#include "xfile/XFileDocument.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZD_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZD_ADDRESS_SANITIZER
#endif
#endif

namespace {

const float PI = 3.14159265f;

// A fixture of the X-file fuzz corpus, with TEXTURE.bmp standing for a real
// 2 x 2 bitmap written beside the test's other files.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(ZD_SOURCE_DIR) + "/tests/fuzz/corpus/fuzz_xfile/" + name);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(text.empty()) << name;
    std::vector<uint8_t> bmp = {'B', 'M', 70,   0,    0, 0, 0,    0,    0, 0, 54, 0, 0, 0, 40, 0, 0,  0,
                                2,   0,   0,    0,    2, 0, 0,    0,    1, 0, 24, 0, 0, 0, 0,  0, 16, 0,
                                0,   0,   0x13, 0x0b, 0, 0, 0x13, 0x0b, 0, 0, 0,  0, 0, 0, 0,  0, 0,  0};
    for (int row = 0; row < 2; ++row) bmp.insert(bmp.end(), {0, 255, 0, 0, 255, 0, 0, 0});
    const std::string texture = WriteModelFile("foreign.bmp", bmp);
    for (size_t at; (at = text.find("TEXTURE.bmp")) != std::string::npos;) text.replace(at, 11, texture);
    return text;
}

struct Form {
    std::string name;
    std::vector<uint8_t> bytes;
};

// The text form and the four others: binary with 32- and 64-bit floats, and
// both compressed.
std::vector<Form> Forms(const std::string& text) {
    const std::vector<uint8_t> bin32 = XFileTextToBinary(text, false);
    return {{"text", XFileBytes(text)},
            {"bin32", bin32},
            {"bin64", XFileTextToBinary(text, true)},
            {"tzip", XFileCompress(XFileBytes(text), 256)},
            {"bzip", XFileCompress(bin32, 256)}};
}

// Loads one form and returns the messages shown.
std::string Load(CD3DObject& model, const std::string& fixture, const Form& form) {
    const std::string path = WriteModelFile(fixture + "_" + form.name + ".x", form.bytes);
    return ModelMessages([&] { model.Create(path.c_str()); });
}

// Per frame: its meshes with vertices, faces and materials, and its key counts.
std::string Counts(const CD3DObject& model) {
    std::ostringstream out;
    for (const auto& frame : model.m_frames) {
        out << frame->m_name << ":";
        for (const auto& mesh : frame->m_meshes)
            out << " mesh v" << mesh->m_mesh->GetNumVertices() << " f" << mesh->m_mesh->GetNumFaces() << " m"
                << mesh->m_materialCount;
        out << " keys R" << frame->m_rotationKeys.size() << " S" << frame->m_scaleKeys.size() << " P"
            << frame->m_positionKeys.size() << " M" << frame->m_matrixKeys.size()
            << (frame->m_animated ? " animated" : "") << "\n";
    }
    return out.str();
}

const CD3DFrame* FrameNamed(const CD3DObject& model, const std::string& name) {
    for (const auto& frame : model.m_frames)
        if (frame->m_name == name) return frame.get();
    return nullptr;
}

void ExpectNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected, const std::string& what) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i / 4][i % 4], expected.m[i / 4][i % 4], 1e-4) << what << " element " << i;
}

D3DXMATRIX Srt(float scale, float turnZ, float x, float y, float z) {
    D3DXMATRIX m, step;
    D3DXMatrixScaling(&m, scale, scale, scale);
    D3DXMatrixMultiply(&m, &m, D3DXMatrixRotationZ(&step, turnZ));
    return *D3DXMatrixMultiply(&m, &m, D3DXMatrixTranslation(&step, x, y, z));
}

// Textured fixtures load through a real device and are drawn: a 2 x 2 square
// facing the viewer covers the middle of the screen.
class ModelForeignFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(m_test.Device(), nullptr) << SDL_GetError();
        CDirectX8::s_device = m_test.Device();
    }
    void TearDown() override { CDirectX8::s_device = nullptr; }

    // Draws the model 4 units ahead of the viewer, lit by the given ambient light.
    void Draw(CD3DObject& model, D3DCOLOR ambient = 0xFFFFFFFF) {
        IDirect3DDevice8* device = m_test.Device();
        D3DXMATRIX view, projection;
        D3DXVECTOR3 eye(0.0f, 0.0f, -4.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
        device->SetTransform(D3DTS_VIEW, D3DXMatrixLookAtLH(&view, &eye, &at, &up));
        device->SetTransform(D3DTS_PROJECTION,
                             D3DXMatrixPerspectiveFovLH(&projection, PI / 4, 4.0f / 3, 1, 100));
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetRenderState(D3DRS_AMBIENT, ambient);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        device->BeginScene();
        model.Render();
        device->EndScene();
    }

    static void ExpectGreen(uint32_t pixel, const std::string& what) {
        EXPECT_EQ(pixel & 0xFF00FF, 0u) << what << std::hex << " " << pixel;
        EXPECT_GE((pixel >> 8) & 0xFF, 200u) << what << std::hex << " " << pixel;
    }

    // The local transform the model draws a frame with at a time.
    D3DXMATRIX LocalAt(CD3DObject& model, const std::string& name, float time) {
        model.SetTime(time);
        m_test.Device()->BeginScene();
        model.Render();
        m_test.Device()->EndScene();
        const CD3DFrame* frame = FrameNamed(model, name);
        if (!frame) {
            ADD_FAILURE() << "no frame " << name;  // the checks that follow fail, and the next tests run
            return D3DXMATRIX();
        }
        return frame->m_animated ? frame->m_animMatrix : frame->m_matrix;
    }

    D3DTestDevice m_test;
};

}  // namespace

// A binary string ends with its own separator token: the texture name and the
// skin weights' frame name read whole, and the texture is drawn.
TEST_F(ModelForeignFileTest, StringsOfBinaryFilesNameTexturesAndSkinFrames) {
    for (const Form& form : Forms(Fixture("strings.x"))) {
        CD3DObject model;
        EXPECT_EQ(Load(model, "strings", form), "") << form.name;
        ASSERT_EQ(Counts(model), "Root: mesh v4 f2 m2 keys R0 S0 P0 M0\n") << form.name;
        const CD3DMesh* mesh = model.m_frames[0]->m_meshes[0].get();
        EXPECT_NE(mesh->m_textures[0], nullptr) << form.name;
        EXPECT_EQ(mesh->m_textures[1], nullptr) << form.name;
        // The upper-left triangle is textured green, the lower-right one plain grey.
        Draw(model);
        ExpectGreen(D3DTestDevice::ReadPixel(m_test.Device(), 250, 240), form.name);
        EXPECT_NEAR(static_cast<int>(D3DTestDevice::ReadPixel(m_test.Device(), 390, 240) & 0xFF), 0x80, 2)
            << form.name;
    }
}

// Colours given per vertex are the vertices' diffuse colour: the square lit
// head-on by white light draws red, not in its material's white.
TEST_F(ModelForeignFileTest, VertexColoursAreTheDiffuseColour) {
    D3DLIGHT8 sun{};
    sun.Type = D3DLIGHT_DIRECTIONAL;
    sun.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    sun.Direction = {0.0f, 0.0f, 1.0f};
    m_test.Device()->SetLight(0, &sun);
    m_test.Device()->LightEnable(0, TRUE);
    for (const Form& form : Forms(Fixture("vertexcolors.x"))) {
        CD3DObject model;
        EXPECT_EQ(Load(model, "vertexcolors", form), "") << form.name;
        ASSERT_EQ(Counts(model), "Root: mesh v4 f2 m1 keys R0 S0 P0 M0\n") << form.name;
        Draw(model, 0);
        for (int x : {250, 320, 390})
            EXPECT_EQ(D3DTestDevice::ReadPixel(m_test.Device(), x, 240) & 0xFFFFFF, 0xFF0000u)
                << form.name << " at " << x;
    }
    m_test.Device()->LightEnable(0, FALSE);
}

// Standard templates named in another case (declared so, or only used so) are the standard ones.
TEST_F(ModelForeignFileTest, TemplateNamesInAnotherCaseAreTheStandardOnes) {
    for (const Form& form : Forms(Fixture("templatecase.x"))) {
        CD3DObject model;
        EXPECT_EQ(Load(model, "templatecase", form), "") << form.name;
        ASSERT_EQ(Counts(model), "Box: mesh v4 f2 m1 keys R0 S0 P0 M0\n") << form.name;
        EXPECT_NE(model.m_frames[0]->m_meshes[0]->m_textures[0], nullptr) << form.name;
        Draw(model);
        ExpectGreen(D3DTestDevice::ReadPixel(m_test.Device(), 320, 240), form.name);
    }
}

TEST_F(ModelForeignFileTest, LaterStandardTemplatesLoadUndeclared) {
    for (const Form& form : Forms(Fixture("extensions.x"))) {
        CD3DObject model;
        EXPECT_EQ(Load(model, "extensions", form), "") << form.name;
        EXPECT_EQ(Counts(model), "Body: mesh v3 f1 m1 keys R0 S0 P0 M0\n") << form.name;
    }
}

// The keys of an Animation belong to the frame it refers to, whether the
// reference comes first (A), last (B) or between the keys (C).
TEST_F(ModelForeignFileTest, AnimationKeysBelongToTheirAnimationsFrameWhereverTheReferenceStands) {
    for (const Form& form : Forms(Fixture("keyorder.x"))) {
        CD3DObject model;
        EXPECT_EQ(Load(model, "keyorder", form), "") << form.name;
        EXPECT_EQ(Counts(model),
                  "A: mesh v3 f1 m1 keys R0 S0 P2 M0 animated\n"
                  "B: keys R0 S1 P2 M0 animated\n"
                  "C: keys R1 S0 P2 M0 animated\n")
            << form.name;
        D3DXMATRIX turn;  // C's quarter turn about z, drawn as its conjugate
        D3DXMatrixRotationZ(&turn, -PI / 2);
        for (float time : {0.0f, 5.0f, 10.0f}) {
            const float along = time;  // position keys run 0 to 10 over 10 ticks
            const std::string what = form.name + " at " + std::to_string(time);
            ExpectNear(LocalAt(model, "A", time), Srt(1, 0, along, 0, 0), "A " + what);
            ExpectNear(LocalAt(model, "B", time), Srt(2, 0, 0, along, 0), "B " + what);
            D3DXMATRIX c, shift;
            D3DXMatrixMultiply(&c, &turn, D3DXMatrixTranslation(&shift, 0, 0, along));
            ExpectNear(LocalAt(model, "C", time), c, "C " + what);
        }
    }
}

// Matrix keys (written as type 4 or 3) give the frame's whole local
// transform: scale, rotation and translation interpolated between keys.
TEST_F(ModelForeignFileTest, MatrixKeysGiveTheWholeLocalTransform) {
    const struct {
        const char* frame;
        float time;
        D3DXMATRIX expected;
    } samples[] = {
        {"Arm", 0.0f, Srt(1, 0, 0, 0, 0)},
        {"Arm", 25.0f, Srt(1, PI / 4, 0.5f, 0, 0)},
        {"Arm", 50.0f, Srt(1, PI / 2, 1, 0, 0)},
        {"Arm", 75.0f, Srt(1.5f, 3 * PI / 4, 1.5f, 0, 0)},
        {"Arm", 100.0f, Srt(2, PI, 2, 0, 0)},
        // In the last tick the pose runs back to the first key, the shorter way round.
        {"Arm", 100.5f, Srt(1.5f, PI / 2, 1, 0, 0)},
        {"Leg", 5.0f, Srt(1, 0, 0, 1.5f, 0)},
        {"Leg", 10.0f, Srt(1, 0, 0, 3, 0)},
    };
    for (const Form& form : Forms(Fixture("matrixkeys.x"))) {
        CD3DObject model;
        EXPECT_EQ(Load(model, "matrixkeys", form), "") << form.name;
        EXPECT_EQ(Counts(model),
                  "Arm: mesh v3 f1 m1 keys R0 S0 P0 M3 animated\n"
                  "Leg: keys R0 S0 P0 M2 animated\n")
            << form.name;
        for (const auto& sample : samples)
            ExpectNear(LocalAt(model, sample.frame, sample.time), sample.expected,
                       form.name + " " + sample.frame + " at " + std::to_string(sample.time));
    }
}

// A damaged file is reported, naming it; the objects before the damage stay
// and the animations read so far are attached.
TEST_F(ModelForeignFileTest, ADamagedFileKeepsWhatWasReadWithItsAnimations) {
    for (const Form& form : Forms(Fixture("damaged.x"))) {
        CD3DObject model;
        const std::string path = TestTempPath("model_damaged_" + form.name + ".x");
        EXPECT_EQ(Load(model, "damaged", form),
                  "Error: Failed CD3DObject::Create GetNextDataObject[" + path + "]\n")
            << form.name;
        EXPECT_EQ(Counts(model), "F: mesh v3 f1 m1 keys R0 S0 P2 M0 animated\n") << form.name;
        ExpectNear(LocalAt(model, "F", 5.0f), Srt(1, 0, 2, 0, 0), form.name);
    }
}

// A small compressed file that unpacks into millions of tiny frames stops at
// the reader's bound with the loader's message instead of exhausting memory.
TEST_F(ModelForeignFileTest, AFileThatWouldBuildTooMuchIsRefused) {
    std::string text = "xof 0303txt 0032\n";
    text.reserve(text.size() + 8 * 1000000);
    for (int i = 0; i < 1000000; ++i) text += "Frame{}\n";
    const std::vector<uint8_t> packed = XFileCompress(XFileBytes(text));
    ASSERT_LT(packed.size(), 200000u);
    CD3DObject model;
    const std::string path = WriteModelFile("tiny_frames.x", packed);
    EXPECT_EQ(ModelMessages([&] { model.Create(path.c_str()); }),
              "Error: Failed CD3DObject::Create GetNextDataObject[" + path + "]\n");
    EXPECT_EQ(model.m_frames.size(), XFileDocument::MAX_OBJECTS);
}

// Loads the model with room for a little more than the process holds now, so
// that reading a large file no longer fits; a headless message box writes to stderr.
void LoadWithLittleMemory(const std::string& path) {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t room = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + (16u << 20);
    const rlimit limit = {room, room};
    setrlimit(RLIMIT_AS, &limit);
    GetPlatformConfig().headless = true;
    CD3DObject model;
    model.Create(path.c_str());
    std::exit(0);
}

// Memory running out while a model loads shows the loader's message naming
// the file instead of aborting the game.
TEST(ModelForeignFileDeathTest, RunningOutOfMemoryShowsTheLoadersMessage) {
#ifdef ZD_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under an address space limit";
#endif
    const std::string path = WriteModelFile("large.x", "xof 0303txt 0032\n" + std::string(32u << 20, ' '));
    EXPECT_EXIT(LoadWithLittleMemory(path), testing::ExitedWithCode(0),
                "Error: Failed CD3DObject::Create out of memory\\[.*large\\.x\\]");
}
