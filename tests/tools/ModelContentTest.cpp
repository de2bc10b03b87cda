// The game's model and film files as the game gets them: loaded from
// data/xfile by its own reader on the real device, with the names, cameras,
// animation lengths, vertex formats, hit spheres and loops the scenes and
// actors rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ModelStage.h"

namespace {

const char* const ALL_FILES[] = {
    "GameKirra.x", "GameKirraBomb.x", "enemy.x",    "enemy_bomb.x", "bosspapa.x",  "bossBomb.x",
    "stage1.x",    "stage1_mini.x",   "ground0.x",  "ground1.x",    "ground2.x",   "cloud0.x",
    "cloud1.x",    "opening.X",       "bossdemo.X", "title.x",      "kirrawalk.x", "papawalk.x"};

// The view of a frame counts when "Camera" stands only at the end of its name.
bool IsCamera(const std::string& name) {
    // Finds the first "Camera" and asks that its six letters end the name. "Film_Camera" counts,
    // while "Camera_Root" does not, and neither does "CameraCamera", whose first match is at 0.
    size_t at = name.find("Camera");
    return at != std::string::npos && at + 6 == name.size();
}

class ModelContentTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(m_stage.Device(), nullptr) << SDL_GetError(); }

    // Also gives the later tests their picture, through Shoot, which runs a drawing callback and
    // returns what was drawn.
    ModelStage m_stage;
};

TEST_F(ModelContentTest, EveryFileLoadsWithoutAMessage) {
    for (const char* name : ALL_FILES) {
        LoadedModel loaded = LoadModel(name);
        // The reader's messages are collected as text, so an empty string means that it had
        // nothing to report.
        EXPECT_EQ(loaded.messages, "") << name;
        EXPECT_FALSE(loaded.model->m_frames.empty()) << name;
        for (CD3DMesh* mesh : Meshes(*loaded.model)) {
            // Fatal because the format check below goes through this pointer.
            ASSERT_NE(mesh->m_mesh, nullptr) << name << " " << mesh->m_name;
            EXPECT_GE(mesh->m_materialCount, 1u) << name << " " << mesh->m_name;
            EXPECT_TRUE(mesh->m_mesh->GetFVF() & D3DFVF_NORMAL) << name << " " << mesh->m_name;
        }
    }
}

TEST_F(ModelContentTest, ScenesFindTheMeshesAndCamerasTheyUse) {
    struct Case {
        const char* file;
        std::vector<std::string> meshes;
        bool camera;
    };
    const Case cases[] = {
        {"opening.X", {"Mesh_bomb"}, true},
        {"bossdemo.X", {}, true},
        {"title.x", {"Mesh_X_r", "Mesh_X_l"}, true},
        {"stage1.x", {}, false},
        {"stage1_mini.x", {}, false},
        {"GameKirra.x", {}, false},
        {"enemy.x", {}, false},
        {"bosspapa.x", {}, false},
    };
    for (const Case& c : cases) {
        LoadedModel loaded = LoadModel(c.file);
        std::set<std::string> names;
        for (CD3DMesh* mesh : Meshes(*loaded.model)) names.insert(mesh->m_name);
        for (const std::string& mesh : c.meshes) EXPECT_EQ(names.count(mesh), 1u) << c.file << " " << mesh;
        int cameras = 0;
        for (const auto& frame : loaded.model->m_frames) cameras += IsCamera(frame->m_name);
        EXPECT_EQ(cameras, c.camera ? 1 : 0) << c.file;
        // The camera comes first, so every mesh of the film is drawn through its view.
        if (c.camera && !loaded.model->m_frames.empty()) {
            EXPECT_TRUE(IsCamera(loaded.model->m_frames.front()->m_name)) << c.file;
        }
    }
}

TEST_F(ModelContentTest, AnimationsLastAsLongAsTheScenesPlayThem) {
    struct Case {
        const char* file;
        // Both limits are inclusive. Equal ones pin the exact length, as with 539 for the boss,
        // while 100000 in effect leaves the upper end open. The opening needs 0.6 * 683 = 409.8,
        // which lies within 405 to 415.
        DWORD shortest, longest;
    };
    // opening 0.6 x 683 frames; boss film 0.3 x 600; title 0.5 x 145; stage 1
    // scenery to counter 1050 at 0.1; the boss's attack cycle 0.7 x 770.
    const Case cases[] = {
        {"opening.X", 405, 415},    {"bossdemo.X", 180, 100000},   {"title.x", 72, 75},
        {"stage1.x", 105, 100000},  {"stage1_mini.x", 60, 100000}, {"bosspapa.x", 539, 539},
        {"enemy.x", 30, 100000},    {"GameKirra.x", 5, 100000},    {"kirrawalk.x", 20, 100000},
        {"papawalk.x", 20, 100000},
    };
    for (const Case& c : cases) {
        LoadedModel loaded = LoadModel(c.file);
        DWORD length = AnimationLength(*loaded.model);
        EXPECT_GE(length, c.shortest) << c.file;
        EXPECT_LE(length, c.longest) << c.file;
    }
}

// Bytes per vertex of the formats meshes are built in.
DWORD VertexBytes(DWORD fvf) {
    // A position takes 12 bytes, a normal 12, one pair of texture coordinates 8 and a colour 4.
    // Position and normal make 24, and with texture coordinates 32. Other vertex parts are not
    // counted, so a format that has them would give a stride that is too small.
    return 12 + ((fvf & D3DFVF_NORMAL) ? 12 : 0) + ((fvf & D3DFVF_TEX1) ? 8 : 0) +
           ((fvf & D3DFVF_DIFFUSE) ? 4 : 0);
}

double TriangleArea(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c) {
    // The area is half the length of the cross product of two sides. Sides of 3 and 4 at a right
    // angle give a product of length 12 and an area of 6. A triangle whose corners lie on one line
    // gives 0.
    D3DXVECTOR3 u = b - a, v = c - a;
    return 0.5 * std::sqrt(double(u.y * v.z - u.z * v.y) * (u.y * v.z - u.z * v.y) +
                           double(u.z * v.x - u.x * v.z) * (u.z * v.x - u.x * v.z) +
                           double(u.x * v.y - u.y * v.x) * (u.x * v.y - u.y * v.x));
}

// Surface area of a mesh from its buffers (positions lead every vertex).
double MeshArea(ID3DXMesh* mesh) {
    // The stride has to match the real vertex size, or every position after the first would be
    // read from the wrong place.
    const DWORD stride = VertexBytes(mesh->GetFVF());
    // The mesh's options tell whether an index takes 4 bytes or 2.
    const bool wide = mesh->GetOptions() & D3DXMESH_32BIT;
    BYTE* vertices = nullptr;
    BYTE* indices = nullptr;
    mesh->LockVertexBuffer(D3DLOCK_READONLY, &vertices);
    mesh->LockIndexBuffer(D3DLOCK_READONLY, &indices);
    auto index = [&](DWORD i) {
        return wide ? reinterpret_cast<DWORD*>(indices)[i] : reinterpret_cast<WORD*>(indices)[i];
    };
    // Follows an index to its vertex and reads the position from the first 12 bytes there.
    auto at = [&](DWORD i) { return *reinterpret_cast<D3DXVECTOR3*>(vertices + index(i) * stride); };
    double area = 0.0;
    // Face f uses the indices 3f, 3f + 1 and 3f + 2.
    for (DWORD f = 0; f < mesh->GetNumFaces(); ++f)
        area += TriangleArea(at(3 * f), at(3 * f + 1), at(3 * f + 2));
    // Unlocked only after the sum, because the two lambdas read straight from the locked buffers.
    mesh->UnlockIndexBuffer();
    mesh->UnlockVertexBuffer();
    return area;
}

// Every face of the mesh uses one triple 3k, 3k + 1, 3k + 2 of vertices of its own.
bool LooseTriangles(ID3DXMesh* mesh) {
    const bool wide = mesh->GetOptions() & D3DXMESH_32BIT;
    BYTE* indices = nullptr;
    mesh->LockIndexBuffer(D3DLOCK_READONLY, &indices);
    std::set<DWORD> triples;
    // Together with distinct triples this count means that each vertex belongs to exactly one
    // face, so a triangle can move without pulling on its neighbours.
    bool loose = mesh->GetNumVertices() == 3 * mesh->GetNumFaces();
    // Stops at the first face that breaks the rule but still reaches the unlock below.
    for (DWORD f = 0; loose && f < mesh->GetNumFaces(); ++f) {
        DWORD i[3];
        for (int k = 0; k < 3; ++k)
            i[k] = wide ? reinterpret_cast<DWORD*>(indices)[3 * f + k]
                        : reinterpret_cast<WORD*>(indices)[3 * f + k];
        // Indices 3, 4, 5 pass once; a second face with 3, 4, 5 fails because the insert finds it
        // already there, and 4, 5, 6 fails because 4 is not a multiple of 3.
        loose = i[0] % 3 == 0 && i[1] == i[0] + 1 && i[2] == i[0] + 2 && triples.insert(i[0]).second;
    }
    mesh->UnlockIndexBuffer();
    return loose;
}

TEST_F(ModelContentTest, BrokenTwinsAreTheSameShapeAsLooseTrianglesOfPositionAndNormal) {
    const char* const pairs[][2] = {
        {"GameKirra.x", "GameKirraBomb.x"}, {"enemy.x", "enemy_bomb.x"}, {"bosspapa.x", "bossBomb.x"}};
    for (const auto& pair : pairs) {
        CBreakModel model;
        std::string messages =
            ModelMessages([&] { model.Create(ModelPath(pair[0]).c_str(), ModelPath(pair[1]).c_str()); });
        // Fatal, so that a pair which did not load is never looked into below.
        ASSERT_EQ(messages, "") << pair[1];
        const CD3DObject& whole = *model.m_whole;
        const CD3DObject& broken = *model.m_broken;
        // Frames are paired by position in the list, so the counts must agree before the loop, and
        // the names are compared inside it.
        ASSERT_EQ(whole.m_frames.size(), broken.m_frames.size()) << pair[1];
        size_t vertices = 0;
        for (size_t f = 0; f < whole.m_frames.size(); ++f) {
            const CD3DFrame* a = whole.m_frames[f].get();
            const CD3DFrame* b = broken.m_frames[f].get();
            EXPECT_EQ(a->m_name, b->m_name) << pair[1];
            EXPECT_EQ(a->m_rotationKeys.size(), b->m_rotationKeys.size()) << pair[1] << " " << b->m_name;
            EXPECT_EQ(a->m_scaleKeys.size(), b->m_scaleKeys.size()) << pair[1] << " " << b->m_name;
            // Meshes are paired by position as well, and a shorter list in the whole model would
            // be read past its end.
            ASSERT_EQ(a->m_meshes.size(), b->m_meshes.size()) << pair[1] << " " << b->m_name;
            for (size_t m = 0; m < b->m_meshes.size(); ++m) {
                ID3DXMesh* mesh = b->m_meshes[m]->m_mesh;
                // An exact match, so texture coordinates or a colour in the broken twin fail the
                // test.
                EXPECT_EQ(mesh->GetFVF(), DWORD(D3DFVF_XYZ | D3DFVF_NORMAL))
                    << pair[1] << " " << b->m_meshes[m]->m_name;
                EXPECT_EQ(VertexBytes(mesh->GetFVF()), 24u) << pair[1];
                EXPECT_TRUE(LooseTriangles(mesh)) << pair[1] << " " << b->m_meshes[m]->m_name;
                double wholeArea = MeshArea(a->m_meshes[m]->m_mesh);
                // The tolerance is a thousandth of the whole model's area, so it scales with the
                // size of the mesh. Splitting shared vertices doesn't change the surface, so a
                // larger difference means missing, extra or altered triangles.
                EXPECT_NEAR(MeshArea(mesh), wholeArea, 1e-3 * wholeArea)
                    << pair[1] << " " << b->m_meshes[m]->m_name;
                vertices += mesh->GetNumVertices();
            }
        }
        // The break model must hold one entry for each vertex of the broken meshes, added up over
        // all frames.
        EXPECT_EQ(model.m_vertices.size(), vertices) << pair[1];
    }
}

TEST_F(ModelContentTest, HitSpheresLieWhereTheModelIsDrawn) {
    // Shots are tested 1 unit ahead of themselves with radius 0.2 (the
    // collision pass); an enemy is drawn upright or lying flat.
    struct Probe {
        float x, y;
        // The result HitTest must return: 1 for a hit, 0 for a miss.
        int hit;
    };
    struct Case {
        const char* file;
        // The height the model is placed at; the probes are given in world coordinates, not
        // relative to it.
        float y;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"enemy.x",
         4.0f,
         {{0.0f, 4.0f, 1}, {0.5f, 4.0f, 1}, {0.0f, 3.45f, 1}, {1.2f, 4.0f, 0}, {0.0f, 2.7f, 0}}},
        {"bosspapa.x",
         4.07f,
         {{0.0f, 4.07f, 1},
          {-1.2f, 4.0f, 1},
          {1.2f, 4.0f, 1},
          {-2.3f, 3.7f, 1},
          {2.3f, 3.7f, 1},
          {0.0f, 2.6f, 1},
          {3.3f, 4.07f, 0},
          {-3.3f, 4.07f, 0},
          {0.0f, 1.2f, 0}}},
    };
    for (const Case& c : cases) {
        LoadedModel loaded = LoadModel(c.file);
        // The position is set before the render and the probes come after it, so the spheres are
        // tested for the place where the model was just drawn. For the enemy at height 4, a shot
        // at x = 0.5 must hit and one at x = 1.2 must miss.
        loaded.model->SetPosition(0.0f, c.y, 0.0f);
        m_stage.Shoot([&] { loaded.model->Render(); });
        for (const Probe& p : c.probes)
            EXPECT_EQ(HitTest(loaded.model.get(), p.x, p.y, 0.0f, 0.2f), p.hit)
                << c.file << " at " << p.x << ", " << p.y;
    }
}

// Pixels that differ between two pictures of one size by more than a little in some channel.
int Differences(const TestPicture& a, const TestPicture& b) {
    int count = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])));
        count += worst > 24;
    }
    return count;
}

TEST_F(ModelContentTest, TheStageLoopJoinsSeamlesslyAndMatchesTheApproachScenery) {
    LoadedModel loop = LoadModel("stage1_mini.x");
    LoadedModel scenery = LoadModel("stage1.x");
    auto shoot = [&](CD3DObject& model, float time) {
        model.SetTime(time);
        return m_stage.Shoot([&] { model.Render(); });
    };
    TestPicture end = shoot(*loop.model, 60.0f);
    TestPicture start = shoot(*loop.model, 40.0f);
    EXPECT_GT(start.LitPixels(0, 0, 640, 480), 100000);
    EXPECT_LT(Differences(start, end), 640 * 480 / 500);
    for (float t : {40.1f, 50.0f, 60.0f})
        EXPECT_LT(Differences(shoot(*loop.model, t), shoot(*scenery.model, t)), 640 * 480 / 500) << t;
}

TEST_F(ModelContentTest, EveryScenesModelsStayUnderTheTriangleBudget) {
    std::map<std::string, DWORD> triangles;
    // The temporary from LoadModel lives until the end of the statement, so the model still exists
    // while its triangles are counted. The names used below must appear in ALL_FILES, because a
    // map lookup of an unknown one would quietly add 0.
    for (const char* name : ALL_FILES) triangles[name] = Triangles(*LoadModel(name).model);
    // Reckons with one player model, ten enemies and the boss at the same time.
    const DWORD actors = triangles["GameKirra.x"] + 10 * triangles["enemy.x"] + triangles["bosspapa.x"];
    const DWORD ground = triangles["ground0.x"] + triangles["ground1.x"] + triangles["ground2.x"];
    EXPECT_LT(triangles["opening.X"], 20000u);
    EXPECT_LT(triangles["title.x"] + 2 * triangles["kirrawalk.x"] + 2 * triangles["papawalk.x"], 20000u);
    // The two stage files are alternatives here, so the larger one is counted and not their sum;
    // the actors come on top.
    EXPECT_LT(std::max(triangles["stage1.x"], triangles["stage1_mini.x"]) + actors, 20000u);
    // Likewise the three ground pieces together or the boss film, whichever is larger, plus both
    // clouds and the actors.
    EXPECT_LT(
        std::max(ground, triangles["bossdemo.X"]) + triangles["cloud0.x"] + triangles["cloud1.x"] + actors,
        20000u);
}

}  // namespace
