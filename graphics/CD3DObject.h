// A model read from one X file: the frame tree with transforms, meshes with
// materials, textures and bounding spheres, and keyframe animation gathered
// from every animation set of the file. Owners set the time, position,
// rotation and base matrix, then Render() draws it as it stands at that time.
#pragma once

#include <memory>
#include <vector>

#include "d3d/d3dx8mesh.h"
#include "graphics/CD3DFrame.h"
#include "graphics/CD3DMesh.h"

class CD3DObject {
  public:
    CD3DObject();
    virtual ~CD3DObject();
    CD3DObject(const CD3DObject&) = delete;
    CD3DObject& operator=(const CD3DObject&) = delete;

    // Loads the model file at path (a game path such as ".\data\xfile\enemy.x").
    // A failure is shown in a message box; what loaded before it stays.
    void Create(const char* path);
    // Deletes every frame with its meshes, textures and keys.
    void Release();
    // Draws every mesh subset; throws a message text when a device call fails.
    void Render();
    // Moves the hit spheres to where Render() would draw the meshes now, drawing nothing.
    void PlaceHitSpheres();

    void SetTime(float t) { m_time = t; }
    void SetPosition(float x, float y, float z);
    void SetRotation(float axisX, float axisY, float axisZ, float angle);
    // Every material of every mesh: loaded x (1 - w) + target x w.
    void BlendMaterial(D3DMATERIAL8 target, float w);
    // The same for the first mesh named meshName only.
    void BlendMeshMaterial(const char* meshName, D3DMATERIAL8 target, float w);
    void SetBlend(DWORD src, DWORD dest);
    void SetMeshBlend(const char* meshName, DWORD src, DWORD dest);
    // False for a model without a single mesh (one whose file could not load): nothing of it is
    // drawn, and HitTest never finds it.
    bool HasMeshes() const;

    std::vector<std::unique_ptr<CD3DFrame>> m_frames;      // parents before children, dummy frames included
    D3DXMATRIX m_baseMatrix;                               // written directly by owners
    std::vector<std::unique_ptr<CD3DFrame>> m_animations;  // animation records while Create runs
    float m_time = 0.0f;
    D3DXVECTOR3 m_position{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 m_axis{0.0f, 1.0f, 0.0f};
    float m_angle = 0.0f;

  private:
    void Load(const char* path);
    void LoadObject(IDirectXFileData* data, CD3DFrame* parent);
    void LoadFrame(IDirectXFileData* data, CD3DFrame* parent);
    void LoadMesh(IDirectXFileData* data, CD3DFrame* parent);
    void LoadMeshMaterials(CD3DMesh* mesh, ID3DXBuffer* materials);
    bool IsOpaqueSubset(const CD3DMesh* mesh, DWORD subset) const;
    void LoadMeshBounds(CD3DMesh* mesh);
    void LoadTransformMatrix(IDirectXFileData* data, CD3DFrame* frame);
    void LoadAnimationSet(IDirectXFileData* data);
    void LoadAnimation(IDirectXFileData* data);
    void NameAnimation(IDirectXFileDataReference* reference);
    void LoadAnimationKey(IDirectXFileData* data);
    void AttachAnimations();
    void DeleteAnimations();

    // Meshes of one file in all are kept to what one mesh may hold at most.
    void CountBuilt(const CD3DMesh* mesh);

    size_t m_builtVertices = 0;
    size_t m_builtFaces = 0;

    D3DXMATRIX RotationAt(const CD3DFrame* frame) const;
    D3DXMATRIX ScaleAt(const CD3DFrame* frame) const;
    D3DXMATRIX TranslationAt(const CD3DFrame* frame) const;
    D3DXMATRIX MatrixAt(const CD3DFrame* frame) const;
    void Animate();
    D3DXMATRIX WorldMatrix(const CD3DFrame* frame) const;
    static void PlaceMeshes(CD3DFrame* frame, const D3DXMATRIX& world);
    static bool CoversWhatIsBehind(const CD3DMesh& mesh, DWORD subset);
    void RenderFrame(CD3DFrame* frame);
    CD3DMesh* FindMesh(const char* meshName) const;
};

// 1 when the sphere at (x, y, z) with the given radius overlaps a mesh's
// bounding sphere where the model's last Render() or PlaceHitSpheres() placed it, else 0.
int HitTest(CD3DObject* model, float x, float y, float z, float radius);

// Numbers the dummy frames of top-level meshes across all models of a run.
extern int g_DummyFrameCount;
