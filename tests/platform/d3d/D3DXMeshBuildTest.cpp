// Building meshes from X-file Mesh objects: fans, normals, texture
// coordinates, subsets and their sorting, materials, bounding volumes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "d3d/NullDirect3DDevice8.h"
#include "d3d/d3d8ext.h"
#include "d3d/d3dx8mesh.h"
#include "xfile/rmxftmpl.h"

namespace {

// Loads small Mesh objects written as X-file text and checks the vertices, indices, attributes,
// materials and adjacency that come out. Most tests go through Built, which puts this header
// before the text, runs the loader once and holds what it returned until the end of the scope. Its
// reading helpers lock a mesh buffer, copy it into a vector and unlock it again, so checks never
// hold a locked buffer. The tests of named materials and of bounding volumes call the library
// directly.
const std::string HEADER = "xof 0303txt 0032\n";

// The top-level objects of an X file given as text, in file order.
class XFileObjects {
  public:
    explicit XFileObjects(const std::string& text) : m_text(text) {
        DirectXFileCreate(&m_file);
        m_file->RegisterTemplates(const_cast<char*>(D3DRM_XTEMPLATES), D3DRM_XTEMPLATE_BYTES);
        DXFILELOADMEMORY memory{&m_text[0], static_cast<DWORD>(m_text.size())};
        if (FAILED(m_file->CreateEnumObject(&memory, DXFILELOAD_FROMMEMORY, &m_enum))) return;
        IDirectXFileData* data = nullptr;
        while (SUCCEEDED(m_enum->GetNextDataObject(&data))) m_objects.push_back(data);
    }
    ~XFileObjects() {
        for (IDirectXFileData* data : m_objects) data->Release();
        if (m_enum) m_enum->Release();
        m_file->Release();
    }
    XFileObjects(const XFileObjects&) = delete;
    XFileObjects& operator=(const XFileObjects&) = delete;

    // Object i; null when the file has fewer.
    IDirectXFileData* Data(size_t i = 0) const { return i < m_objects.size() ? m_objects[i] : nullptr; }

  private:
    std::string m_text;
    IDirectXFile* m_file = nullptr;
    IDirectXFileEnumObject* m_enum = nullptr;
    std::vector<IDirectXFileData*> m_objects;
};

struct Built {
    HRESULT result = E_FAIL;
    ID3DXMesh* mesh = nullptr;
    ID3DXBuffer* materials = nullptr;
    ID3DXBuffer* adjacency = nullptr;
    DWORD materialCount = 0;

    explicit Built(const std::string& body, IDirect3DDevice8* device = nullptr) {
        XFileObjects objects(HEADER + body);
        result = D3DXLoadMeshFromXof(objects.Data(), D3DXMESH_MANAGED, device, &adjacency, &materials,
                                     &materialCount, &mesh);
    }
    ~Built() {
        if (mesh) mesh->Release();
        if (materials) materials->Release();
        if (adjacency) adjacency->Release();
    }
    std::vector<float> Vertex(DWORD i) const {
        const DWORD floats = (mesh->GetFVF() & D3DFVF_TEX1) ? 8 : 6;
        BYTE* bytes = nullptr;
        mesh->LockVertexBuffer(D3DLOCK_READONLY, &bytes);
        std::vector<float> out(floats);
        std::memcpy(out.data(), bytes + i * floats * 4, floats * 4);
        mesh->UnlockVertexBuffer();
        return out;
    }
    std::vector<DWORD> Indices() const {
        BYTE* bytes = nullptr;
        mesh->LockIndexBuffer(D3DLOCK_READONLY, &bytes);
        const bool wide = (mesh->GetOptions() & D3DXMESH_32BIT) != 0;
        std::vector<DWORD> out;
        for (DWORD i = 0; i < mesh->GetNumFaces() * 3; ++i) {
            DWORD value = 0;
            std::memcpy(&value, bytes + (wide ? 4 : 2) * i, wide ? 4 : 2);
            out.push_back(value);
        }
        mesh->UnlockIndexBuffer();
        return out;
    }
    std::vector<DWORD> Attributes() const {
        DWORD* attributes = nullptr;
        mesh->LockAttributeBuffer(D3DLOCK_READONLY, &attributes);
        std::vector<DWORD> out(attributes, attributes + mesh->GetNumFaces());
        mesh->UnlockAttributeBuffer();
        return out;
    }
    const D3DXMATERIAL* Materials() const {
        return static_cast<const D3DXMATERIAL*>(materials->GetBufferPointer());
    }
};

// A unit square in the z = 0 plane, clockwise seen from -z, as one polygon.
const char* const QUAD =
    "Mesh Quad { 4; 0.0; 0.0; 0.0;, 0.0; 1.0; 0.0;, 1.0; 1.0; 0.0;, 1.0; 0.0; 0.0;; 1; 4; 0, 1, 2, 3;; }";

}  // namespace

TEST(MeshBuild, PolygonsBecomeFansWithSmoothNormalsWhenTheFileHasNone) {
    Built built(QUAD);
    ASSERT_EQ(built.result, D3D_OK);
    EXPECT_EQ(built.mesh->GetFVF(), static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_NORMAL));
    EXPECT_EQ(built.mesh->GetNumVertices(), 4u);
    EXPECT_EQ(built.mesh->GetNumFaces(), 2u);
    // A polygon of n corners gives n - 2 triangles, all starting at its first corner: 0, 1, 2, 3
    // becomes (0, 1, 2) and (0, 2, 3).
    EXPECT_EQ(built.Indices(), (std::vector<DWORD>{0, 1, 2, 0, 2, 3}));
    // Facing the viewer on -z; vertex order is the file's.
    EXPECT_EQ(built.Vertex(2), (std::vector<float>{1.0f, 1.0f, 0.0f, 0.0f, 0.0f, -1.0f}));
    // The two triangles share the edge 0-2.
    const DWORD* adjacency = static_cast<const DWORD*>(built.adjacency->GetBufferPointer());
    // Adjacency has three entries for each face, one for each edge, at 3 * face + edge. Entry 2 is
    // the edge 2-0 of face 0, which borders face 1; entry 3 is the first edge of face 1 and points
    // back to face 0. An outer edge holds 0xffffffff.
    EXPECT_EQ(adjacency[2], 1u);
    EXPECT_EQ(adjacency[3], 0u);
    EXPECT_EQ(adjacency[0], 0xffffffffu);
    // No material list: one white material, untextured.
    ASSERT_EQ(built.materialCount, 1u);
    EXPECT_FLOAT_EQ(built.Materials()[0].MatD3D.Diffuse.g, 1.0f);
    EXPECT_EQ(built.Materials()[0].pTextureFilename, nullptr);
}

// A model without normals is lit from whichever side its faces turn to: the quad's clockwise face
// in each of the three planes.
TEST(MeshBuild, SmoothNormalsFollowTheFaceInEveryPlane) {
    const struct {
        const char* corners;
        std::vector<float> normal;
    } cases[] = {
        {"0.0; 0.0; 0.0;, 0.0; 1.0; 0.0;, 1.0; 1.0; 0.0;, 1.0; 0.0; 0.0;", {0, 0, -1}},
        {"0.0; 0.0; 0.0;, 0.0; 0.0; 1.0;, 0.0; 1.0; 1.0;, 0.0; 1.0; 0.0;", {-1, 0, 0}},
        {"0.0; 0.0; 0.0;, 1.0; 0.0; 0.0;, 1.0; 0.0; 1.0;, 0.0; 0.0; 1.0;", {0, -1, 0}},
    };
    for (const auto& c : cases) {
        Built built(std::string("Mesh Quad { 4; ") + c.corners + ";; 1; 4; 0, 1, 2, 3;; }");
        ASSERT_EQ(built.result, D3D_OK) << c.corners;
        for (DWORD v = 0; v < 4; ++v) {
            const std::vector<float> vertex = built.Vertex(v);
            EXPECT_EQ(std::vector<float>(vertex.begin() + 3, vertex.end()), c.normal)
                << c.corners << " vertex " << v;
        }
    }
}

TEST(MeshBuild, CornersWithDifferentNormalsGetVerticesOfTheirOwn) {
    // Two triangles folded along the edge 0-1; each face has its own normal.
    Built built(
        "Mesh Fold { 4; 0.0; 0.0; 0.0;, 0.0; 1.0; 0.0;, 1.0; 0.0; 0.0;, -1.0; 0.0; 0.0;;\n"
        "  2; 3; 0, 1, 2;, 3; 1, 0, 3;;\n"
        "  MeshNormals { 2; 0.0; 0.0; -1.0;, 0.0; 1.0; 0.0;; 2; 3; 0, 0, 0;, 3; 1, 1, 1;; }\n"
        "  MeshTextureCoords { 4; 0.0; 0.0;, 0.0; 1.0;, 1.0; 0.0;, 0.5; 0.5;; } }");
    ASSERT_EQ(built.result, D3D_OK);
    EXPECT_EQ(built.mesh->GetFVF(), static_cast<DWORD>(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1));
    // Positions 0 and 1 are used with both normals: two vertices are added after the four.
    EXPECT_EQ(built.mesh->GetNumVertices(), 6u);
    // The second face is 1, 0, 3. Corners 1 and 0 were already taken with the first normal, so
    // they become the new vertices 4 and 5 in the order they are met.
    EXPECT_EQ(built.Indices(), (std::vector<DWORD>{0, 1, 2, 4, 5, 3}));
    EXPECT_EQ(built.Vertex(1), (std::vector<float>{0.0f, 1.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 1.0f}));
    // Same position and texture coordinates as vertex 1, but with the second face's normal.
    EXPECT_EQ(built.Vertex(4), (std::vector<float>{0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f}));
    // Position 3 is used with one normal only, so it keeps its number and takes that normal.
    EXPECT_EQ(built.Vertex(3), (std::vector<float>{-1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 0.5f}));
}

// Three polygons make four triangles, because the last one is a quad. The material list names only
// two of them, 1 and 0, so the third polygon takes 0.
TEST(MeshBuild, OneSubsetPerMaterialSortedByAttribute) {
    Built built(
        "Mesh Strip { 5; 0.0; 0.0; 0.0;, 1.0; 0.0; 0.0;, 2.0; 0.0; 0.0;, 0.0; 1.0; 0.0;, 1.0; 1.0; 0.0;;\n"
        "  3; 3; 0, 3, 1;, 3; 1, 4, 2;, 4; 0, 3, 4, 1;;\n"
        "  MeshMaterialList { 2; 2; 1, 0;;\n"
        "    Material { 1.0; 0.0; 0.0; 1.0;; 5.0; 0.1; 0.2; 0.3;; 0.4; 0.5; 0.6;; }\n"
        "    Material { 0.0; 1.0; 0.0; 0.5;; 0.0; 0.0; 0.0; 0.0;; 0.0; 0.0; 0.0;; "
        "TextureFilename { \".\\data\\graphics\\skin.bmp\"; } } } }");
    ASSERT_EQ(built.result, D3D_OK);
    ASSERT_EQ(built.materialCount, 2u);
    const D3DXMATERIAL* materials = built.Materials();
    // The first material lists its diffuse colour, then power 5, then specular and emissive;
    // distinct numbers show a value that lands in the wrong field.
    EXPECT_FLOAT_EQ(materials[0].MatD3D.Power, 5.0f);
    EXPECT_FLOAT_EQ(materials[0].MatD3D.Specular.b, 0.3f);
    EXPECT_FLOAT_EQ(materials[0].MatD3D.Emissive.g, 0.5f);
    EXPECT_FLOAT_EQ(materials[1].MatD3D.Diffuse.a, 0.5f);
    EXPECT_EQ(materials[0].pTextureFilename, nullptr);
    // The name comes back as the file has it, with its backslashes and leading dot, not turned
    // into a host path.
    EXPECT_STREQ(materials[1].pTextureFilename, ".\\data\\graphics\\skin.bmp");
    // The short face list repeats its last entry; the quad's fan shares its polygon's material.
    EXPECT_EQ(built.Attributes(), (std::vector<DWORD>{1, 0, 0, 0}));

    ASSERT_EQ(built.mesh->OptimizeInplace(D3DXMESHOPT_ATTRSORT, nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(built.Attributes(), (std::vector<DWORD>{0, 0, 0, 1}));
    // Faces keep their order within a subset.
    EXPECT_EQ(built.Indices(), (std::vector<DWORD>{1, 4, 2, 0, 3, 4, 0, 4, 1, 0, 3, 1}));
    D3DXATTRIBUTERANGE table[2];
    DWORD count = 0;
    // A null table asks only for the number of ranges, so a caller can size its array before the
    // second call.
    ASSERT_EQ(built.mesh->GetAttributeTable(nullptr, &count), D3D_OK);
    ASSERT_EQ(count, 2u);
    built.mesh->GetAttributeTable(table, &count);
    EXPECT_EQ(table[0].FaceStart, 0u);
    EXPECT_EQ(table[0].FaceCount, 3u);
    EXPECT_EQ(table[1].AttribId, 1u);
    // The second range starts where the first ends: 0 + 3 faces.
    EXPECT_EQ(table[1].FaceStart, 3u);
    // Asking for the face remap is refused rather than leaving that output unfilled.
    EXPECT_EQ(built.mesh->OptimizeInplace(D3DXMESHOPT_ATTRSORT, nullptr, nullptr, &count, nullptr),
              D3DERR_INVALIDCALL);
}

TEST(MeshBuild, MaterialsMayBeReferencedByName) {
    const std::string text = HEADER +
                             "Material Blue { 0.0; 0.0; 1.0; 1.0;; 0.0; 0.0; 0.0; 0.0;; 0.0; 0.0; 0.0;; }\n" +
                             "Mesh M { 3; 0.0; 0.0; 0.0;, 0.0; 1.0; 0.0;, 1.0; 0.0; 0.0;; 1; 3; 0, 1, 2;;\n"
                             "  MeshMaterialList { 1; 1; 0;; { Blue } } }";
    XFileObjects objects(text);
    ASSERT_NE(objects.Data(1), nullptr);
    ID3DXBuffer* materials = nullptr;
    DWORD count = 0;
    ID3DXMesh* mesh = nullptr;
    ASSERT_EQ(
        D3DXLoadMeshFromXof(objects.Data(1), D3DXMESH_MANAGED, nullptr, nullptr, &materials, &count, &mesh),
        D3D_OK);
    EXPECT_FLOAT_EQ(static_cast<D3DXMATERIAL*>(materials->GetBufferPointer())[0].MatD3D.Diffuse.b, 1.0f);
    mesh->Release();
    materials->Release();
}

// Each text parses as X-file data but breaks one rule of a mesh, so the refusal has to come from
// the mesh builder's own checks.
TEST(MeshBuild, DataThatDescribesNoMeshIsRefused) {
    const char* const cases[] = {
        // a corner beyond the vertices
        "Mesh A { 3; 0.0; 0.0; 0.0;, 0.0; 1.0; 0.0;, 1.0; 0.0; 0.0;; 1; 3; 0, 1, 3;; }",
        // a material index beyond the list
        "Mesh B { 3; 0.0; 0.0; 0.0;, 0.0; 1.0; 0.0;, 1.0; 0.0; 0.0;; 1; 3; 0, 1, 2;;"
        " MeshMaterialList { 1; 1; 1;; Material { 1.0; 1.0; 1.0; 1.0;; 0.0; 0.0; 0.0; 0.0;; 0.0; 0.0; 0.0;; "
        "} } }",
        // normals for a different set of polygons
        "Mesh C { 3; 0.0; 0.0; 0.0;, 0.0; 1.0; 0.0;, 1.0; 0.0; 0.0;; 1; 3; 0, 1, 2;;"
        " MeshNormals { 1; 0.0; 0.0; -1.0;; 1; 4; 0, 0, 0, 0;; } }",
        // fewer materials than announced
        "Mesh D { 3; 0.0; 0.0; 0.0;, 0.0; 1.0; 0.0;, 1.0; 0.0; 0.0;; 1; 3; 0, 1, 2;; MeshMaterialList { 2; "
        "1; 0;; } }",
        // no vertices
        "Mesh E { 0;; 0;; }",
        // not a mesh at all
        "Frame F { }",
    };
    for (const char* body : cases) {
        Built built(body);
        EXPECT_EQ(built.result, D3DXERR_INVALIDDATA) << body;
        // A refused load hands out nothing, so callers have nothing to release.
        EXPECT_EQ(built.mesh, nullptr);
        EXPECT_EQ(built.materials, nullptr);
    }
}

TEST(MeshBuild, BoundingVolumesCoverThePositions) {
    // Position + normal vertices: the normals must not count.
    const float vertices[] = {10.0f, 0.0f, 0.0f, 9.0f, 9.0f, 9.0f, -10.0f, 0.0f,  0.0f,  9.0f, 9.0f, 9.0f,
                              0.0f,  4.0f, 2.0f, 9.0f, 9.0f, 9.0f, 0.0f,   -4.0f, -2.0f, 9.0f, 9.0f, 9.0f};
    D3DXVECTOR3 center, low, high;
    float radius = 0.0f;
    // The format gives the stride of six floats. Taking the normals (9, 9, 9) as points, or using
    // a wrong stride, would move the centre away from 0.
    ASSERT_EQ(D3DXComputeBoundingSphere(vertices, 4, D3DFVF_XYZ | D3DFVF_NORMAL, &center, &radius), D3D_OK);
    EXPECT_FLOAT_EQ(center.x, 0.0f);
    EXPECT_FLOAT_EQ(center.y, 0.0f);
    // The points at x = 10 and x = -10 decide the radius; the other two lie only sqrt(16 + 4),
    // about 4.5, from the centre.
    EXPECT_FLOAT_EQ(radius, 10.0f);
    ASSERT_EQ(D3DXComputeBoundingBox(vertices, 4, D3DFVF_XYZ | D3DFVF_NORMAL, &low, &high), D3D_OK);
    EXPECT_FLOAT_EQ(low.x, -10.0f);
    EXPECT_FLOAT_EQ(low.z, -2.0f);
    EXPECT_FLOAT_EQ(high.y, 4.0f);
    // No vertices means no volume, which is an error and not a sphere of radius 0.
    EXPECT_EQ(D3DXComputeBoundingSphere(vertices, 0, D3DFVF_XYZ, &center, &radius), D3DERR_INVALIDCALL);
}

// Each subset is drawn from the mesh's own buffers: once sorted, in one draw
// over its faces and the vertices they span; before, in one draw per run of
// its faces.
TEST(MeshBuild, SubsetsAreDrawnFromTheMeshBuffersOverTheirOwnRanges) {
    IDirect3DDevice8* device = nullptr;
    ASSERT_EQ(D3DCreateNullDevice(&device), D3D_OK);
    auto* null = static_cast<NullDirect3DDevice8*>(device);
    {
        Built built(
            "Mesh Pair { 6; 0.0; 0.0; 0.0;, 1.0; 0.0; 0.0;, 0.0; 1.0; 0.0;, 1.0; 1.0; 0.0;, 2.0; 0.0; 0.0;, "
            "2.0; 1.0; 0.0;;\n"
            "  3; 3; 0, 2, 1;, 3; 3, 5, 4;, 3; 1, 2, 3;;\n"
            "  MeshMaterialList { 2; 3; 0, 1, 0;; Material { 1.0; 1.0; 1.0; 1.0;; 0.0; 0.0; 0.0; 0.0;; 0.0; "
            "0.0; "
            "0.0;; } Material { 1.0; 1.0; 1.0; 1.0;; 0.0; 0.0; 0.0; 0.0;; 0.0; 0.0; 0.0;; } } }",
            device);
        ASSERT_EQ(built.result, D3D_OK);
        ASSERT_EQ(built.mesh->GetNumVertices(), 6u);
        device->BeginScene();
        null->RecordCalls(true);
        auto draws = [&](DWORD subset) {
            null->ClearCalls();
            EXPECT_EQ(built.mesh->DrawSubset(subset), D3D_OK) << "subset " << subset;
            std::vector<std::string> found;
            for (const std::string& call : null->Calls())
                if (call.rfind("DrawIndexedPrimitive(", 0) == 0) found.push_back(call);
            return found;
        };
        const std::vector<std::string> firstRun = {"SetVertexShader(18)", "SetStreamSource(0, 24)",
                                                   "SetIndices(0)", "DrawIndexedPrimitive(4, 0, 6, 0, 1)"};
        EXPECT_EQ(draws(0), (std::vector<std::string>{"DrawIndexedPrimitive(4, 0, 6, 0, 1)",
                                                      "DrawIndexedPrimitive(4, 0, 6, 6, 1)"}));
        EXPECT_EQ(std::vector<std::string>(null->Calls().begin(), null->Calls().begin() + 4), firstRun);

        ASSERT_EQ(built.mesh->OptimizeInplace(D3DXMESHOPT_ATTRSORT, nullptr, nullptr, nullptr, nullptr),
                  D3D_OK);
        EXPECT_EQ(draws(0), (std::vector<std::string>{"DrawIndexedPrimitive(4, 0, 4, 0, 2)"}));
        EXPECT_EQ(draws(1), (std::vector<std::string>{"DrawIndexedPrimitive(4, 3, 3, 6, 1)"}));
        EXPECT_TRUE(draws(2).empty());
        device->EndScene();
    }
    device->Release();
}
