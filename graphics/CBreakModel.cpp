#include "graphics/CBreakModel.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "framework/GameRandom.h"

namespace {

// Broken-model vertices start with a position and a normal; colours and
// texture coordinates may follow.
size_t FloatsPerVertex(ID3DXMesh* mesh) { return D3DXGetFVFVertexSize(mesh->GetFVF()) / sizeof(float); }

// A number from -0.5 to 0.5 from the game's 0..32767 random range, scaled by the reciprocal of
// 32767 (which rounds differently from CentredRandom()'s division).
float Jitter() { return static_cast<float>(GameRand()) * 3.0518509e-05f - 0.5f; }

// Calls visit(vertices, count, floatsPerVertex) for every mesh of the model
// with its vertex buffer locked.
template <typename Visit>
void ForEachMeshBuffer(CD3DObject* model, Visit visit) {
    for (const auto& frame : model->m_frames) {
        for (const auto& mesh : frame->m_meshes) {
            if (!mesh->m_mesh) continue;
            IDirect3DVertexBuffer8* buffer = nullptr;
            mesh->m_mesh->GetVertexBuffer(&buffer);
            const DWORD count = mesh->m_mesh->GetNumVertices();
            BYTE* bytes = nullptr;
            buffer->Lock(0, 0, &bytes, 0);
            visit(reinterpret_cast<float*>(bytes), count, FloatsPerVertex(mesh->m_mesh));
            buffer->Unlock();
            buffer->Release();
        }
    }
}

}  // namespace

void CBreakModel::Create(const char* wholePath, const char* brokenPath) {
    Load(wholePath, brokenPath);
    Scatter();
}

void CBreakModel::Load(const char* wholePath, const char* brokenPath) {
    m_whole = std::make_unique<CD3DObject>();
    m_whole->Create(wholePath);
    m_broken = std::make_unique<CD3DObject>();
    m_broken->Create(brokenPath);
    m_broken->SetBlend(D3DBLEND_ONE, D3DBLEND_ONE);
}

void CBreakModel::Scatter() {
    ForEachMeshBuffer(m_broken.get(), [this](float* vertices, DWORD count, size_t floats) {
        for (DWORD i = 0; i < count; ++i) {
            float v[6];
            std::memcpy(v, vertices + i * floats, sizeof(v));
            // The normal plus a jitter is the direction the piece drifts in.
            v[3] += Jitter();
            v[4] += Jitter();
            v[5] += Jitter();
            const float ax = Jitter(), ay = Jitter(), az = Jitter();
            const float length = std::sqrt(ax * ax + ay * ay + az * az);
            m_vertices.push_back(RestVertex{D3DXVECTOR3(v[0], v[1], v[2]), D3DXVECTOR3(v[3], v[4], v[5])});
            m_axes.push_back(D3DXVECTOR3(ax / length, ay / length, az / length));
        }
    });
}

void CBreakModel::Advance() {
    const float t = static_cast<float>(m_breakCount);
    const float angle = t * 0.1f;
    size_t v = 0;
    if (m_broken) {
        ForEachMeshBuffer(m_broken.get(), [&](float* vertices, DWORD count, size_t floats) {
            // Whole triangles only: one or two vertices left over keep their shape.
            for (DWORD k = 0; k < count / 3 && v + 2 < m_vertices.size(); ++k, v += 3) {
                D3DXMATRIX r;
                D3DXMatrixRotationAxis(&r, &m_axes[v], angle);
                const D3DXVECTOR3& p0 = m_vertices[v].position;
                const D3DXVECTOR3& p1 = m_vertices[v + 1].position;
                const D3DXVECTOR3& p2 = m_vertices[v + 2].position;
                const D3DXVECTOR3& s = m_vertices[v].drift;
                const D3DXVECTOR3 c((p2.x + p1.x + p0.x) * 0.33333334f, (p2.y + p1.y + p0.y) * 0.33333334f,
                                    (p2.z + p1.z + p0.z) * 0.33333334f);
                const D3DXVECTOR3 o(s.x * t * 0.1f, s.y * t * 0.1f, s.z * t * 0.1f);
                for (DWORD j = 0; j < 3; ++j) {
                    const D3DXVECTOR3& p = m_vertices[v + j].position;
                    const float dx = p.x - c.x, dy = p.y - c.y, dz = p.z - c.z;
                    // d times the transpose of R: the piece turns by -angle in row-vector terms.
                    const float out[3] = {dx * r._11 + dy * r._12 + dz * r._13 + c.x + o.x,
                                          dx * r._21 + dy * r._22 + dz * r._23 + c.y + o.y,
                                          dx * r._31 + dy * r._32 + dz * r._33 + c.z + o.z};
                    std::memcpy(vertices + (3 * k + j) * floats, out, sizeof(out));
                }
            }
            // Leftover vertices of a partial triple still use up their rest entries.
            v += count % 3;
        });
    }
    ++m_breakCount;
}
