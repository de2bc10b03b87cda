// Loading models: the frame tree, dummy frames, transforms and rest pose,
// meshes with materials and bounds, the merged animation, and the messages
// of files that cannot be read.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "ModelTestFiles.h"
#include "TestWriter.h"
#include "graphics/CD3DObject.h"

namespace {

// An octahedron of radius 10 around the origin.
const char* const OCTAHEDRON =
    "8; 10.0; 0.0; 0.0;, -10.0; 0.0; 0.0;, 0.0; 10.0; 0.0;, 0.0; -10.0; 0.0;, 0.0; 0.0; 10.0;, 0.0; 0.0; "
    "-10.0;,"
    " 0.0; 0.0; 0.0;, 0.0; 0.0; 0.0;;\n"
    " 8; 3; 0, 2, 4;, 3; 2, 1, 4;, 3; 1, 3, 4;, 3; 3, 0, 4;, 3; 2, 0, 5;, 3; 1, 2, 5;, 3; 3, 1, 5;, 3; 0, 3, "
    "5;;\n";

// The text holds only the vertex and face lists, without a name or braces, so callers splice it
// between "Mesh X {" and "}" and may put child objects such as a material list after it.
const char* const TRIANGLE = "3; 0.0; 0.0; 0.0;, 0.0; 1.0; 0.0;, 1.0; 0.0; 0.0;; 1; 3; 0, 1, 2;;\n";

// The text mixes the cases a loader has to tell apart: nested frames, frames without content,
// meshes outside any frame with and without a name, and animations both inside sets and alone at
// the top level. Root's matrix holds the scale 2, 3, 4 on its diagonal and the translation 1, 2, 3
// in its last row, so each part of the rest pose has its own number to check.
std::string Fixture() {
    return std::string("xof 0303txt 0032\n") +
           "Frame Root {\n"
           "  FrameTransformMatrix { 2.0, 0.0, 0.0, 0.0, 0.0, 3.0, 0.0, 0.0, 0.0, 0.0, 4.0, 0.0, 1.0, 2.0, "
           "3.0, 1.0;; }\n"
           "  Frame Body {\n"
           "    Mesh BodyMesh { " +
           OCTAHEDRON +
           "      MeshMaterialList { 1; 1; 0;; Material { 0.25; 0.5; 0.75; 1.0;; 4.0; 0.0; 0.0; 0.0;; 0.0; "
           "0.0; 0.0;; } }\n"
           "    }\n"
           "    Frame Wing { Mesh WingMesh { " +
           TRIANGLE +
           " } }\n"
           "  }\n"
           "  Frame Camera { }\n"
           "}\n"
           "Frame Tail { }\n"
           "Mesh { " +
           TRIANGLE +
           "}\n"
           "Mesh Loose { " +
           TRIANGLE +
           "}\n"
           "AnimationSet Walk {\n"
           "  Animation { { Body }\n"
           "    AnimationKey { 0; 2; 0; 4; 0.7071, 0.0, 0.7071, 0.0;;, 100; 4; 1.0, 0.0, 0.0, 0.0;;; }\n"
           "    AnimationKey { 2; 1; 4294967295; 3; 5.0, 6.0, 7.0;;; }\n"
           "    AnimationOptions { 1; 0; }\n"
           "  }\n"
           // Ghost is a frame the model never loads (frames inside animations are skipped).
           "  Animation { Frame Ghost { } { Ghost } AnimationKey { 1; 1; 0; 3; 9.0, 9.0, 9.0;;; } }\n"
           "  Animation { AnimationKey { 1; 1; 7; 3; 8.0, 8.0, 8.0;;; } { Wing } }\n"
           "}\n"
           "AnimationSet {\n"
           "  Animation { { Body } AnimationKey { 0; 1; 200; 4; 1.0, 0.0, 0.0, 0.0;;; } }\n"
           "}\n"
           "Animation { { Tail } AnimationKey { 2; 1; 0; 3; 1.0, 2.0, 3.0;;; } }\n";
}

// Frames as "name<parent>[meshes] animated" lines, and their keys.
std::string Describe(const CD3DObject& model) {
    // The three counts are printed without separators, so "counts 010" means no rotation, one
    // scale and no position key. Counts and key lists are printed apart because they can differ:
    // Body lists three rotation keys while its count is 1.
    std::ostringstream out;
    for (const auto& frame : model.m_frames) {
        // A frame without a parent prints "<>". Each mesh name is followed by a space, so "[ ]" is
        // one unnamed mesh and "[]" is no mesh at all.
        out << frame->m_name << "<" << (frame->m_parent ? frame->m_parent->m_name : "") << ">[";
        for (const auto& mesh : frame->m_meshes) out << mesh->m_name << " ";
        out << "] " << frame->m_animated << " counts " << frame->m_rotationKeyCount << frame->m_scaleKeyCount
            << frame->m_positionKeyCount;
        for (const RotateKey& k : frame->m_rotationKeys)
            out << " R" << k.time << "(" << k.x << "," << k.y << "," << k.z << "," << k.w << ")";
        for (const ScaleKey& k : frame->m_scaleKeys)
            out << " S" << k.time << "(" << k.x << "," << k.y << "," << k.z << ")";
        for (const PositionKey& k : frame->m_positionKeys)
            out << " P" << k.time << "(" << k.x << "," << k.y << "," << k.z << ")";
        out << "\n";
    }
    return out.str();
}

// Returns the first frame of that name in load order, or null. The model keeps ownership, so the
// pointer is good only while the model holds its frames. The callers dereference the result at
// once and must ask for names the fixture contains.
CD3DFrame* Frame(const CD3DObject& model, const std::string& name) {
    for (const auto& frame : model.m_frames)
        if (frame->m_name == name) return frame.get();
    return nullptr;
}

// Meshes of `vertices` positions, all at the origin, and as many triangles, in one compressed
// text file: a few kilobytes that claim any size.
std::string MeshBomb(const std::string& name, const std::vector<int>& vertices) {
    std::string text = "xof 0303txt 0032\n";
    for (size_t m = 0; m < vertices.size(); ++m) {
        text += "Mesh M" + std::to_string(m) + " { " + std::to_string(vertices[m]) + ";\n";
        for (int v = 0; v < vertices[m]; ++v)
            text += v + 1 < vertices[m] ? "0.0;0.0;0.0;,\n" : "0.0;0.0;0.0;;\n";
        text += std::to_string(vertices[m]) + ";\n";
        for (int f = 0; f < vertices[m]; ++f) text += f + 1 < vertices[m] ? "3;0,0,0;,\n" : "3;0,0,0;;\n";
        text += "}\n";
    }
    return WriteModelFile(name, XFileCompress(XFileBytes(text)));
}

// What loading the model costs at its peak, in megabytes, and its messages: loaded in a child
// process, whose peak resident size is measured before and after.
std::pair<long, std::string> PeakOfLoading(const std::string& path) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {-1, ""};
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        const std::string messages = ModelMessages([&] { CD3DObject().Create(path.c_str()); });
        getrusage(RUSAGE_SELF, &after);
        const std::string report =
            std::to_string((after.ru_maxrss - before.ru_maxrss) / 1024) + " " + messages;
        (void)!write(pipeEnds[1], report.data(), report.size());
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof(buffer))) > 0;) report.append(buffer, n);
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    const size_t space = report.find(' ');
    if (space == std::string::npos) return {-1, report};
    return {std::stol(report.substr(0, space)), report.substr(space + 1)};
}

// A mesh too large to build, or a file whose meshes are together, is refused naming the file,
// before it costs much: two million vertices cost some 190 MB to read, 460 MB with the mesh built too.
TEST(ModelLoad, MeshesTooLargeToBuildAreRefusedNamingTheFile) {
    const struct {
        const char* name;
        std::vector<int> vertices;
        const char* message;
    } cases[] = {
        {"bomb.x", {2000000}, "Failed CD3DObject::LoadMesh D3DXLoadMeshFromXof"},
        {"bombs.x", {200000, 200000}, "Failed CD3DObject::LoadMesh too many vertices or faces"},
    };
    for (const auto& c : cases) {
        const std::string path = MeshBomb(c.name, c.vertices);
        const auto [megabytes, messages] = PeakOfLoading(path);
        EXPECT_EQ(messages, "Error: " + std::string(c.message) + "[" + path + "]\n") << c.name;
        EXPECT_GE(megabytes, 0) << c.name;
        EXPECT_LT(megabytes, 300) << c.name;
    }
}

}  // namespace

TEST(ModelLoad, FramesMeshesAndAnimationsOfAFile) {
    const std::string path = WriteModelFile("fixture.x", Fixture());
    // The counter is global and keeps running from load to load, so it is read before Create to
    // predict the names. The expected text would otherwise depend on which tests ran earlier.
    const int dummy = g_DummyFrameCount;
    CD3DObject model;
    std::string messages = ModelMessages([&] { model.Create(path.c_str()); });
    EXPECT_EQ(messages, "");
    // After a successful load the keys sit in the frames themselves and the model's animation list
    // is empty.
    EXPECT_TRUE(model.m_animations.empty());
    const std::string d0 = "Dummy_" + std::to_string(dummy), d1 = "Dummy_" + std::to_string(dummy + 1);
    // Pre-order frames, a dummy frame per top-level mesh; the animations merged:
    // Body gets the keys of both sets (the later counts), Ghost's keys are
    // dropped, the key met before Wing's reference is Wing's, key time
    // 0xFFFFFFFF is 0 and rotations turn from the file's w, x, y, z into x, y, z, w.
    EXPECT_EQ(
        Describe(model),
        "Root<>[] 0 counts 000\n"
        "Body<Root>[BodyMesh ] 1 counts 100 R0(0,0.7071,0,0.7071) R100(0,0,0,1) R200(0,0,0,1) P0(5,6,7)\n"
        "Wing<Body>[WingMesh ] 1 counts 010 S7(8,8,8)\n"
        "Camera<Root>[] 0 counts 000\n"
        "Tail<>[] 1 counts 001 P0(1,2,3)\n" +
            d0 + "<>[ ] 0 counts 000\n" + d1 + "<>[Loose ] 0 counts 000\n");
    // The fixture has two meshes outside any frame, and each takes one number; meshes inside
    // frames take none.
    EXPECT_EQ(g_DummyFrameCount, dummy + 2);

    const CD3DFrame* root = Frame(model, "Root");
    // m_matrix keeps the file's matrix whole, while the rest matrices below hold its separate
    // parts.
    EXPECT_FLOAT_EQ(root->m_matrix._22, 3.0f);
    // Vectors are rows here, so the translation is the fourth row and _42 is its y value, 2.
    EXPECT_FLOAT_EQ(root->m_restTranslation._42, 2.0f);
    // The diagonal stays 1, which shows that the file's x scale of 2 does not leak into the
    // translation part.
    EXPECT_FLOAT_EQ(root->m_restTranslation._11, 1.0f);
    EXPECT_NEAR(root->m_restScale._11, 2.0f, 1e-4);
    EXPECT_NEAR(root->m_restScale._22, 3.0f, 1e-4);
    EXPECT_NEAR(root->m_restScale._33, 4.0f, 1e-4);
    EXPECT_FLOAT_EQ(root->m_restScale._41, 0.0f);
    // Root is scaled and moved but not turned, and Body has no matrix of its own, so both rest
    // rotations must come out the same, compared without a tolerance.
    EXPECT_TRUE(root->m_restRotation == Frame(model, "Body")->m_restRotation);

    const CD3DMesh* body = Frame(model, "Body")->m_meshes[0].get();
    EXPECT_FLOAT_EQ(body->m_radius, 6.0f);  // 0.6 x 10
    // The box reaches the outermost vertices, 10 along each axis, although the radius is smaller.
    // The two spare vertices at the origin lie inside it and change nothing.
    EXPECT_FLOAT_EQ(body->m_boxMax.y, 10.0f);
    EXPECT_FLOAT_EQ(body->m_boxMin.z, -10.0f);
    ASSERT_EQ(body->m_materialCount, 1u);
    EXPECT_FLOAT_EQ(body->m_loadedMaterials[0].Ambient.g, 0.5f);  // the diffuse colour
    EXPECT_FLOAT_EQ(body->m_materials[0].Power, 4.0f);
    // The file says nothing about blending, so these two factors are what a mesh starts with until
    // SetBlend or SetMeshBlend changes them.
    EXPECT_EQ(body->m_srcBlend, static_cast<DWORD>(D3DBLEND_SRCALPHA));
    EXPECT_EQ(body->m_destBlend, static_cast<DWORD>(D3DBLEND_INVSRCALPHA));
    // The material names no texture; its slot still exists and holds null.
    EXPECT_EQ(body->m_textures[0], nullptr);
}

TEST(ModelLoad, BinaryAndCompressedFilesLoadAlike) {
    // The text form is the reference that every other encoding of the same fixture is compared
    // with.
    CD3DObject text;
    text.Create(WriteModelFile("form.x", Fixture()).c_str());
    // Two binary forms differ in the flag passed to the converter, and the two compressed ones
    // wrap the text bytes and the binary bytes, so both encodings are also read through
    // decompression.
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> forms = {
        {"bin32.x", XFileTextToBinary(Fixture(), false)},
        {"bin64.x", XFileTextToBinary(Fixture(), true)},
        {"tzip.x", XFileCompress(XFileBytes(Fixture()), 512)},
        {"bzip.x", XFileCompress(XFileTextToBinary(Fixture(), false))},
    };
    // Dummy names carry the running counter and differ from load to load, so the description is
    // cut at the first one. The dummy frames come last in the list, so no other frame's line is
    // lost.
    auto withoutDummies = [](const std::string& described) {
        return described.substr(0, described.find("Dummy_"));
    };
    for (const auto& form : forms) {
        CD3DObject model;
        EXPECT_EQ(ModelMessages([&] { model.Create(WriteModelFile(form.first, form.second).c_str()); }), "");
        EXPECT_EQ(withoutDummies(Describe(model)), withoutDummies(Describe(text))) << form.first;
        // This makes up for the cut above: a missing or surplus dummy frame shows up in the count.
        EXPECT_EQ(model.m_frames.size(), text.m_frames.size());
    }
}

TEST(ModelLoad, TraceLinesGoToStderrOnlyWhenAskedFor) {
    const std::string path = WriteModelFile(
        "trace.x",
        std::string("xof 0303txt 0032\nFrame F { FrameTransformMatrix { 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, "
                    "0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0;; } Mesh M { ") +
            TRIANGLE + "} }\nMesh { " + TRIANGLE + "}\nAnimationSet { Animation { { F } " +
            "AnimationKey { 0; 1; 0; 4; 1.0, 0.0, 0.0, 0.0;;; } AnimationKey { 1; 1; 0; 3; 1.0, 1.0, "
            "1.0;;; } AnimationKey { 2; 1; 0; 3; 0.0, 0.0, 0.0;;; } } }\n");
    CD3DObject quiet;
    EXPECT_EQ(ModelMessages([&] { quiet.Create(path.c_str()); }), "");
    // The variable is set after one load has already run in this process, so the test also
    // requires that a later load notices the change.
    setenv("ZEPHYRDASH_TRACE_XFILE", "1", 1);
    // Read only now, because the quiet load has already used up a number for the file's loose
    // mesh.
    const int dummy = g_DummyFrameCount;
    CD3DObject traced;
    const std::string trace = ModelMessages([&] { traced.Create(path.c_str()); });
    // Cleared before the checks so that loads in later tests stay silent even if the comparison
    // fails.
    unsetenv("ZEPHYRDASH_TRACE_XFILE");
    const std::string name = "Dummy_" + std::to_string(dummy);
    // The lines follow the order of the file. The loose mesh gives two of them, one for its dummy
    // frame and one with its own empty name, and a set without a name is shown as "No Name".
    EXPECT_EQ(trace,
              "LoadFrame[F]\nLoadTransformMatrix\nLoadMesh[M]\nLoadMesh[(Create DummyFrame)" + name +
                  "]\nLoadMesh[]\nLoadAnimationSet[No Name]\nLoadAnimation[F]\nLoadAnimation[RotateKeys]\n"
                  "LoadAnimation[ScaleKeys]\nLoadAnimation[PositionKeys]\n");
}

// A failure shows its message and keeps what loaded before it.
TEST(ModelLoad, FailuresShowTheirMessageAndKeepWhatLoaded) {
    const std::string good = std::string("xof 0303txt 0032\nFrame A { Mesh AM { ") + TRIANGLE + "} }\n";
    const std::string truncated = good + "Frame B { Mesh BM { 3; 0.0; 0.0;";
    const struct {
        const char* what;
        std::string path;
        const char* message;
        size_t frames;
    } cases[] = {
        {"missing file", "./data/xfile/no_such_model.x", "Failed CD3DObject::Create CreateEnumObject", 0},
        {"not an X file", WriteModelFile("bad_header.x", std::string("hello")),
         "Failed CD3DObject::Create CreateEnumObject", 0},
        {"truncated", WriteModelFile("truncated.x", truncated), "Failed CD3DObject::Create GetNextDataObject",
         1},
        {"broken mesh",
         WriteModelFile("mesh.x", good + "Frame C { Mesh CM { 3; 0.0; 0.0; 0.0;, 0.0; 1.0; 0.0;, 1.0; "
                                         "0.0; 0.0;; 1; 3; 0, 1, 7;; } }\n"),
         "Failed CD3DObject::LoadMesh D3DXLoadMeshFromXof", 2},
        {"short key data",
         WriteModelFile("keys.x",
                        good + "Animation { { A } AnimationKey { 0; 1; 0; 3; 1.0, 0.0, 0.0;;; } }\n"),
         "Failed CD3DObject::LoadAnimation GetData", 1},
        {"unresolved frame", WriteModelFile("resolve.x", good + "Animation { { Nowhere } }\n"),
         "Failed CD3DObject::LoadAnimation Resolve", 1},
    };
    for (const auto& c : cases) {
        CD3DObject model;
        const std::string named = std::string(c.message) + "[" + c.path + "]";
        EXPECT_EQ(ModelMessages([&] { model.Create(c.path.c_str()); }), "Error: " + named + "\n") << c.what;
        EXPECT_EQ(model.m_frames.size(), c.frames) << c.what;
        EXPECT_TRUE(model.m_animations.empty()) << c.what;
        // Animations are not attached when loading stopped early.
        for (const auto& frame : model.m_frames) EXPECT_EQ(frame->m_animated, 0) << c.what;
    }
}

TEST(ModelLoad, ReleaseEmptiesTheModelAndMayBeRepeated) {
    CD3DObject model;
    model.Create(WriteModelFile("release.x", Fixture()).c_str());
    ASSERT_FALSE(model.m_frames.empty());
    model.Release();
    EXPECT_TRUE(model.m_frames.empty());
    // The second call finds nothing left to free and must leave the model just as empty.
    model.Release();
    EXPECT_TRUE(model.m_frames.empty());
}

TEST(ModelLoad, RestScaleIsTakenOutOfModeratelyTurnedFrameMatrices) {
    // The cases go from no change through pure scaling to scaling with turns about all three axes.
    // No angle exceeds 0.7 radians and the scales are all positive, so larger turns and mirrored
    // frames are outside what this test vouches for.
    const struct {
        float sx, sy, sz, ax, ay, az;
    } cases[] = {{1, 1, 1, 0, 0, 0},
                 {2, 3, 4, 0, 0, 0},
                 {2, 3, 4, 0.5f, 0.3f, 0.2f},
                 {0.5f, 1.5f, 2.5f, 0.7f, -0.6f, 0.4f}};
    for (const auto& c : cases) {
        D3DXMATRIX m, step;
        // With row vectors the leftmost factor acts first: scale, then the turns about X, Y and Z,
        // then the move. The scale thus works along the frame's own axes, and the translation row
        // stays exactly 4, 5, 6.
        D3DXMatrixScaling(&m, c.sx, c.sy, c.sz);
        D3DXMatrixMultiply(&m, &m, D3DXMatrixRotationX(&step, c.ax));
        D3DXMatrixMultiply(&m, &m, D3DXMatrixRotationY(&step, c.ay));
        D3DXMatrixMultiply(&m, &m, D3DXMatrixRotationZ(&step, c.az));
        D3DXMatrixMultiply(&m, &m, D3DXMatrixTranslation(&step, 4.0f, 5.0f, 6.0f));
        std::ostringstream rows;
        // Nine significant digits are enough to bring any float back unchanged, so rounding in the
        // text adds no error to the comparison.
        rows.precision(9);
        // Writes the matrix row by row: i = 7 is m[1][3], the end of the second row. The last
        // number takes the double semicolon that closes the matrix.
        for (int i = 0; i < 16; ++i) rows << m.m[i / 4][i % 4] << (i < 15 ? ", " : ";;");
        CD3DObject model;
        model.Create(WriteModelFile("rest.x", "xof 0303txt 0032\nFrame F { FrameTransformMatrix { " +
                                                  rows.str() + " } }\n")
                         .c_str());
        // An assertion that stops the test, because the next line takes the first frame.
        ASSERT_EQ(model.m_frames.size(), 1u);
        const CD3DFrame* frame = model.m_frames[0].get();
        // Reading the scale straight off the diagonal would fail in the turned cases, where the
        // rotation mixes into it; the parts have to be separated first.
        EXPECT_NEAR(frame->m_restScale._11, c.sx, 1e-3) << c.sx << " " << c.ax;
        EXPECT_NEAR(frame->m_restScale._22, c.sy, 1e-3) << c.sy << " " << c.ax;
        EXPECT_NEAR(frame->m_restScale._33, c.sz, 1e-3) << c.sz << " " << c.ax;
        EXPECT_FLOAT_EQ(frame->m_restTranslation._43, 6.0f);
    }
}
