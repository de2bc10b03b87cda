// The break-apart effect: rest vertices with random drift and axes, and every
// triangle turned about its own axis and moved along its drift per count.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ModelTestFiles.h"
#include "framework/GameRandom.h"
#include "graphics/CBreakModel.h"

namespace {

// Two triangles with vertices of their own, normals towards -z, and a fourth
// mesh vertex left over after them.
const char* const BROKEN =
    "xof 0303txt 0032\nFrame Pieces { Mesh Shards { 7; 0.0; 0.0; 0.0;, 3.0; 0.0; 0.0;, 0.0; 3.0; 0.0;,"
    " 5.0; 5.0; 0.0;, 6.0; 5.0; 0.0;, 5.0; 6.0; 0.0;, 9.0; 9.0; 9.0;; 2; 3; 0, 2, 1;, 3; 3, 5, 4;;\n"
    " MeshNormals { 1; 0.0; 0.0; -1.0;; 2; 3; 0, 0, 0;, 3; 0, 0, 0;; } } }\n";

const char* const WHOLE =
    "xof 0303txt 0032\nMesh Whole { 3; 0.0; 0.0; 0.0;, 0.0; 1.0; 0.0;, 1.0; 0.0; 0.0;; 1; 3; 0, 1, 2;; }\n";

std::vector<float> Positions(CBreakModel& model) {
    ID3DXMesh* mesh = model.m_broken->m_frames[0]->m_meshes[0]->m_mesh;
    BYTE* bytes = nullptr;
    mesh->LockVertexBuffer(D3DLOCK_READONLY, &bytes);
    std::vector<float> out;
    for (DWORD i = 0; i < mesh->GetNumVertices(); ++i) {
        float p[3];
        std::memcpy(p, bytes + i * 24, sizeof(p));
        out.insert(out.end(), p, p + 3);
    }
    mesh->UnlockVertexBuffer();
    return out;
}

float Random() { return static_cast<float>(GameRand()) * 3.0518509e-05f - 0.5f; }

class BreakModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::srand(7);
        m_model.Create(WriteModelFile("whole.x", WHOLE).c_str(), WriteModelFile("broken.x", BROKEN).c_str());
        ASSERT_EQ(m_model.m_vertices.size(), 7u);
        m_rest = Positions(m_model);
    }
    CBreakModel m_model;
    std::vector<float> m_rest;
};

}  // namespace

TEST_F(BreakModelTest, CreateRecordsRestVerticesWithRandomDriftAndAxes) {
    EXPECT_EQ(m_model.m_breakCount, 0);
    std::srand(7);
    for (size_t v = 0; v < m_model.m_vertices.size(); ++v) {
        const float r1 = Random(), r2 = Random(), r3 = Random(), r4 = Random(), r5 = Random(), r6 = Random();
        const float normalZ = v < 6 ? -1.0f : 0.0f;  // the unused vertex has no normal
        // Pieces drift slowly: no jitter leaves -0.5..0.5, whatever the C library's rand() range.
        EXPECT_LE(std::fabs(m_model.m_vertices[v].drift.x), 0.5f);
        EXPECT_FLOAT_EQ(m_model.m_vertices[v].drift.x, r1);
        EXPECT_FLOAT_EQ(m_model.m_vertices[v].drift.y, r2);
        EXPECT_FLOAT_EQ(m_model.m_vertices[v].drift.z, normalZ + r3);
        const float length = std::sqrt(r4 * r4 + r5 * r5 + r6 * r6);
        EXPECT_FLOAT_EQ(m_model.m_axes[v].x, r4 / length);
        EXPECT_FLOAT_EQ(m_model.m_axes[v].z, r6 / length);
        EXPECT_FLOAT_EQ(m_model.m_vertices[v].position.x, m_rest[3 * v]);
    }
    // The broken model is drawn additively, the whole one as loaded.
    EXPECT_EQ(m_model.m_broken->m_frames[0]->m_meshes[0]->m_srcBlend, static_cast<DWORD>(D3DBLEND_ONE));
    EXPECT_EQ(m_model.m_broken->m_frames[0]->m_meshes[0]->m_destBlend, static_cast<DWORD>(D3DBLEND_ONE));
    EXPECT_EQ(m_model.m_whole->m_frames[0]->m_meshes[0]->m_srcBlend, static_cast<DWORD>(D3DBLEND_SRCALPHA));
}

TEST_F(BreakModelTest, TheFirstStepKeepsTheLoadedShape) {
    m_model.Advance();
    EXPECT_EQ(m_model.m_breakCount, 1);
    EXPECT_EQ(Positions(m_model), m_rest);
}

TEST_F(BreakModelTest, EachTriangleTurnsAboutItsAxisThroughItsCentroidAndDrifts) {
    // The worked triangle: (0,0,0), (3,0,0), (0,3,0) with drift (0,0,1) about the z axis.
    m_model.m_vertices[0].drift = D3DXVECTOR3(0.0f, 0.0f, 1.0f);
    m_model.m_axes[0] = D3DXVECTOR3(0.0f, 0.0f, 1.0f);
    const D3DXVECTOR3 center = m_model.m_broken->m_frames[0]->m_meshes[0]->m_center;
    m_model.m_breakCount = 10;
    m_model.Advance();
    EXPECT_EQ(m_model.m_breakCount, 11);
    const std::vector<float> now = Positions(m_model);
    // Turned by -1 radian in row-vector terms about its centroid (1, 1, 0), moved by (0, 0, 1).
    const float c = std::cos(1.0f), s = std::sin(1.0f);
    const float rest[3][2] = {{0.0f, 0.0f}, {3.0f, 0.0f}, {0.0f, 3.0f}};
    for (int j = 0; j < 3; ++j) {
        const float dx = rest[j][0] - 1.0f, dy = rest[j][1] - 1.0f;
        EXPECT_NEAR(now[3 * j], dx * c + dy * s + 1.0f, 1e-5) << j;
        EXPECT_NEAR(now[3 * j + 1], -dx * s + dy * c + 1.0f, 1e-5) << j;
        EXPECT_NEAR(now[3 * j + 2], 1.0f, 1e-5) << j;
    }
    // The other triangle moved too; the vertex left over after the last triple did not.
    EXPECT_NE(now[9], m_rest[9]);
    EXPECT_EQ(std::vector<float>(now.begin() + 18, now.end()),
              std::vector<float>(m_rest.begin() + 18, m_rest.end()));
    // The hit spheres stay where loading put them.
    EXPECT_TRUE(center == m_model.m_broken->m_frames[0]->m_meshes[0]->m_center);
    // Every step starts from the rest shape.
    m_model.m_breakCount = 0;
    m_model.Advance();
    EXPECT_EQ(Positions(m_model), m_rest);
}

TEST(BreakModel, MissingFilesStillCountSteps) {
    CBreakModel model;
    ModelMessages([&] { model.Create("./data/xfile/none_whole.x", "./data/xfile/none_broken.x"); });
    EXPECT_TRUE(model.m_vertices.empty());
    model.Advance();
    model.Advance();
    EXPECT_EQ(model.m_breakCount, 2);
}
