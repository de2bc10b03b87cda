#include "graphics/CD3DObject.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>

#include "framework/MessageText.h"
#include "graphics/CDirectX8.h"
#include "graphics/TextureLoad.h"
#include "win/windows.h"
#include "xfile/rmxfguid.h"
#include "xfile/rmxftmpl.h"

// Numbers the frames that LoadMesh makes for meshes outside any frame. The count runs on across
// models, so the names depend on the order of loading.
int g_DummyFrameCount = 0;

namespace {

// The skinning templates: registered only so that files carrying skin data
// parse; nothing of it is read.
const char SKIN_TEMPLATES[] =
    "xof 0303txt 0032\t\t"
    "template XSkinMeshHeader {\t\t<3cf169ce-ff7c-44ab-93c0-f78f62d172e2>\t\t"
    "WORD nMaxSkinWeightsPerVertex;\t\tWORD nMaxSkinWeightsPerFace;\t\tWORD nBones;\t\t}\t\t"
    "template VertexDuplicationIndices {\t\t<b8d65549-d7c9-4995-89cf-53a9a8b031e3>\t\t"
    "DWORD nIndices;\t\tDWORD nOriginalVertices;\t\tarray DWORD indices[nIndices];\t\t}\t\t"
    "template SkinWeights {\t\t<6f0d123b-bad2-4167-a0d0-80224f25fabb>\t\t"
    "STRING transformNodeName;\t\tDWORD nWeights;\t\tarray DWORD vertexIndices[nWeights];\t\t"
    "array FLOAT weights[nWeights];\t\tMatrix4x4 matrixOffset;\t\t}";

// These are the values of the first DWORD of an AnimationKey object; LoadAnimationKey ignores a
// key list of any other type.
const DWORD KEY_ROTATION = 0;
const DWORD KEY_SCALE = 1;
const DWORD KEY_POSITION = 2;
// Matrix keys: the format's description numbers them 3, exporters write 4.
const DWORD KEY_MATRIX = 3;
const DWORD KEY_MATRIX_WRITTEN = 4;

// The loader's trace lines go to the debugger output.
void Trace(std::initializer_list<const char*> parts) {
    // The parts are sent one after another without being joined, so a long frame or mesh name
    // needs no buffer.
    for (const char* part : parts) OutputDebugStringA(part);
}

// A loader message names the model file in its bracketed part, unless the
// part already names another file (the texture that failed).
const char* NamingFile(const char* text, const char* path) {
    if (std::strchr(text, '[')) return text;
    return MessageText("%s[%s]", text, path);
}

// Releases a parser object when the step that obtained it is done.
template <typename T>
struct Held {
    // Null when there is nothing to release, which the destructor checks for.
    T* object = nullptr;
    Held() = default;
    explicit Held(T* held) : object(held) {}
    // A copy would release the same object a second time.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    // The release also runs while a thrown loader message unwinds the stack, which is why the
    // loading steps can throw without tidying up first.
    ~Held() {
        if (object) object->Release();
    }
    T* operator->() const { return object; }
};

// Visits the children of a data object in file order: child data objects
// through onData, references to objects elsewhere through onReference.
template <typename OnData, typename OnReference>
void ForEachChild(IDirectXFileData* data, OnData onData, OnReference onReference) {
    // Both the child and the interface queried from it carry a reference of their own, hence a
    // Held for each. The pointers passed to the callbacks are released right after the call, so a
    // callback that wants to keep one must add a reference.
    IDirectXFileObject* next = nullptr;
    // Any failure ends the visit, and running out of children is reported that way too.
    while (SUCCEEDED(data->GetNextObject(&next))) {
        Held<IDirectXFileObject> child(next);
        IDirectXFileDataReference* reference = nullptr;
        IDirectXFileData* childData = nullptr;
        if (SUCCEEDED(
                child->QueryInterface(IID_IDirectXFileDataReference, reinterpret_cast<void**>(&reference)))) {
            Held<IDirectXFileDataReference> held(reference);
            onReference(reference);
        } else if (SUCCEEDED(
                       child->QueryInterface(IID_IDirectXFileData, reinterpret_cast<void**>(&childData)))) {
            Held<IDirectXFileData> held(childData);
            onData(childData);
        }
    }
}

// For callers that have no use for references: a frame takes in just the children written out
// inside it.
template <typename OnData>
void ForEachChildData(IDirectXFileData* data, OnData onData) {
    ForEachChild(data, onData, [](IDirectXFileDataReference*) {});
}

// When the type cannot be read the result is a static placeholder, so callers can compare without
// an error path. Otherwise the reference points at memory of the parser, so use it while the data
// object is still held.
const GUID& TypeOf(IDirectXFileData* data) {
    static const GUID none{};
    const GUID* type = nullptr;
    return SUCCEEDED(data->GetType(&type)) ? *type : none;
}

// The object's name: asks for the length first, then fetches the text.
bool ReadName(IDirectXFileObject* object, std::string& name) {
    DWORD length = 0;
    if (FAILED(object->GetName(nullptr, &length))) return false;
    // One extra zero byte keeps the text terminated whatever length was reported; a length of 0
    // gives an empty name and counts as success.
    std::vector<char> text(length + 1, '\0');
    if (length != 0 && FAILED(object->GetName(text.data(), &length))) return false;
    name = text.data();
    return true;
}

// Times are read as signed, and one before zero is moved to zero: 0xFFFFFFFF is -1 and becomes 0
// instead of a time of over four billion, which would stretch the looping period in FindKeys.
DWORD KeyTime(DWORD raw) { return static_cast<int32_t>(raw) < 0 ? 0 : raw; }

// Copying the bytes makes the read valid at any alignment of the parser's buffer, which a cast to
// float pointer would not.
float FloatAt(const uint8_t* bytes, size_t offset) {
    float value;
    std::memcpy(&value, bytes + offset, sizeof(value));
    return value;
}

// The same unaligned read for counts, types and times.
DWORD DwordAt(const uint8_t* bytes, size_t offset) {
    DWORD value;
    std::memcpy(&value, bytes + offset, sizeof(value));
    return value;
}

// A weight of 0 gives from and 1 gives to: 0.2 towards 1.0 at 0.25 is 0.15 + 0.25 = 0.4. The
// weight is not clamped, so values outside 0 to 1 overshoot.
D3DCOLORVALUE BlendColor(const D3DCOLORVALUE& from, const D3DCOLORVALUE& to, float w) {
    return D3DCOLORVALUE{from.r * (1.0f - w) + to.r * w, from.g * (1.0f - w) + to.g * w,
                         from.b * (1.0f - w) + to.b * w, from.a * (1.0f - w) + to.a * w};
}

// Starts from the loaded colours and not from the current ones, so repeated calls do not add up,
// and a weight of 0 brings the loaded look back. Textures are left alone.
void BlendMesh(CD3DMesh* mesh, const D3DMATERIAL8& target, float w) {
    for (DWORD i = 0; i < mesh->m_materialCount; ++i) {
        const D3DMATERIAL8& from = mesh->m_loadedMaterials[i];
        D3DMATERIAL8& to = mesh->m_materials[i];
        to.Diffuse = BlendColor(from.Diffuse, target.Diffuse, w);
        to.Ambient = BlendColor(from.Ambient, target.Ambient, w);
        to.Specular = BlendColor(from.Specular, target.Specular, w);
        to.Emissive = BlendColor(from.Emissive, target.Emissive, w);
        to.Power = from.Power * (1.0f - w) + target.Power * w;
    }
}

// Where m_time falls in a key list: the keys before and after it and the
// fraction between them. The list loops with a period of its last time + 1;
// in the last time unit the pose runs from the last key back to the first.
template <typename Key>
void FindKeys(const std::vector<Key>& keys, float time, size_t& prev, size_t& next, float& f) {
    // The list must not be empty: the period is read from its last key. Callers check this before
    // they ask.
    const size_t n = keys.size();
    const double period = static_cast<double>(keys[n - 1].time) + 1.0;
    // With keys at 0, 10 and 20 the period is 21, so a time of 25 wraps to 4 and gives keys 0 and
    // 1 with a fraction of 0.4. A time of 10 also gives keys 0 and 1, with a fraction of 1.
    const double t = std::fmod(static_cast<double>(time), period);
    size_t i = 0;
    while (i < n && !(t <= keys[i].time)) ++i;
    // When i is 0 the time is at or before the first key, and both indices name that key.
    prev = i == 0 ? 0 : i - 1;
    next = i == n ? 0 : i;
    const double prevTime = keys[prev].time;
    // Past the last key, the first one is taken to lie one unit further on: with keys up to 20, a
    // time of 20.5 gives the last and first keys and a fraction of 0.5.
    const double nextTime = i == n ? prevTime + 1.0 : static_cast<double>(keys[next].time);
    // The divisor cannot be 0, even when two keys share a time: the search passed prev because t
    // is greater than its time, and stopped at next because t is not greater than its time.
    f = i == 0 ? 0.0f : static_cast<float>((t - prevTime) / (nextTime - prevTime));
}

// Serves scale and position keys alike, since both have x, y and z. The list must not be empty, as
// FindKeys requires.
template <typename Key>
D3DXVECTOR3 LerpKeys(const std::vector<Key>& keys, float time) {
    size_t prev, next;
    float f;
    FindKeys(keys, time, prev, next, f);
    const Key& a = keys[prev];
    const Key& b = keys[next];
    return D3DXVECTOR3(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f);
}

// A matrix taken apart into scale, rotation and translation (any shear is
// lost), so that matrix keys interpolate as the other keys do.
struct Pose {
    // The parts apply to a row vector in this order: scale, then rotation, then translation.
    D3DXVECTOR3 scale;
    D3DXQUATERNION rotation;
    D3DXVECTOR3 translation;
};

// The quaternion whose D3DXMatrixRotationQuaternion is the rotation r (rows
// of unit length), taken from its largest diagonal term for precision.
D3DXQUATERNION QuaternionOf(const float r[3][3]) {
    const float trace = r[0][0] + r[1][1] + r[2][2];
    if (trace > 0.0f) {
        // With a positive trace the root is of more than 1, so w is above 0.5 and the division by
        // it is well behaved. The identity has a trace of 3, which gives w = 1 and zeros for the
        // rest.
        const float w = std::sqrt(trace + 1.0f) * 0.5f, k = 0.25f / w;
        return D3DXQUATERNION((r[1][2] - r[2][1]) * k, (r[2][0] - r[0][2]) * k, (r[0][1] - r[1][0]) * k, w);
    }
    // With a trace of zero or less, w may be close to 0 and cannot be divided by, so the largest
    // of x, y and z takes its place. A half turn about X has the diagonal 1, -1, -1, so x =
    // sqrt(4) * 0.5 = 1 and w = 0.
    if (r[0][0] >= r[1][1] && r[0][0] >= r[2][2]) {
        const float x = std::sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 0.5f, k = 0.25f / x;
        return D3DXQUATERNION(x, (r[0][1] + r[1][0]) * k, (r[0][2] + r[2][0]) * k, (r[1][2] - r[2][1]) * k);
    }
    if (r[1][1] >= r[2][2]) {
        const float y = std::sqrt(1.0f - r[0][0] + r[1][1] - r[2][2]) * 0.5f, k = 0.25f / y;
        return D3DXQUATERNION((r[0][1] + r[1][0]) * k, y, (r[1][2] + r[2][1]) * k, (r[2][0] - r[0][2]) * k);
    }
    const float z = std::sqrt(1.0f - r[0][0] - r[1][1] + r[2][2]) * 0.5f, k = 0.25f / z;
    return D3DXQUATERNION((r[0][2] + r[2][0]) * k, (r[1][2] + r[2][1]) * k, z, (r[0][1] - r[1][0]) * k);
}

// The length of a row is the scale along that axis, and the row divided by it is the rotation's
// row. A row of zero length has no direction, so the matching identity row replaces it and no
// division by zero takes place.
Pose PoseOf(const D3DXMATRIX& m) {
    Pose pose;
    float rows[3][3];
    float scale[3];
    for (int i = 0; i < 3; ++i) {
        scale[i] = std::sqrt(m.m[i][0] * m.m[i][0] + m.m[i][1] * m.m[i][1] + m.m[i][2] * m.m[i][2]);
        for (int j = 0; j < 3; ++j)
            rows[i][j] = scale[i] > 0.0f ? m.m[i][j] / scale[i] : (i == j ? 1.0f : 0.0f);
    }
    const float determinant = rows[0][0] * (rows[1][1] * rows[2][2] - rows[1][2] * rows[2][1]) -
                              rows[0][1] * (rows[1][0] * rows[2][2] - rows[1][2] * rows[2][0]) +
                              rows[0][2] * (rows[1][0] * rows[2][1] - rows[1][1] * rows[2][0]);
    // A quaternion cannot hold a mirror. Negating both the scale and the row leaves their product
    // as it was: the diagonal 1, -1, 1 becomes a scale of -1, 1, 1 with rows of diagonal -1, -1,
    // 1, which is a half turn about Z.
    if (determinant < 0.0f) {  // a mirror: one negative scale keeps the rotation proper
        scale[0] = -scale[0];
        for (float& v : rows[0]) v = -v;
    }
    pose.scale = D3DXVECTOR3(scale[0], scale[1], scale[2]);
    pose.rotation = QuaternionOf(rows);
    pose.translation = D3DXVECTOR3(m._41, m._42, m._43);
    return pose;
}

// The first occurrence of "Camera" is at the very end of the name.
bool IsCameraName(const std::string& name) {
    const size_t at = name.find("Camera");
    // The 6 is the length of the word. MainCamera passes and Camera01 does not; CameraCamera does
    // not either, because find stops at the first occurrence.
    return at != std::string::npos && at + 6 == name.size();
}

typedef double Matrix3[3][3];

// The product is built in a separate array because the old values of m are needed until the last
// element is done. The order is m first, then by, for row vectors.
void Multiply3(Matrix3& m, const Matrix3& by) {
    Matrix3 out;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out[i][j] = m[i][0] * by[0][j] + m[i][1] * by[1][j] + m[i][2] * by[2][j];
    std::memcpy(m, out, sizeof(out));
}

// The procedure the model uses to take a scale out of a frame matrix (exact
// for scalings combined with moderate rotations), all in double precision:
// the matrix is turned a little about Y, Z and X (row-vector rotations) so
// that the divisions stay away from zero for axis-aligned matrices.
D3DXMATRIX RestScaleOf(const D3DXMATRIX& read) {
    // The turn is 0.001 radians about each axis. Without it an axis-aligned matrix would have
    // zeros in m12, m13, m31 and the like, and the quotients below would come out as 0 / 0.
    const double c = std::cos(0.001f), s = std::sin(0.001f);
    const Matrix3 rotationY = {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
    const Matrix3 rotationZ = {{c, s, 0}, {-s, c, 0}, {0, 0, 1}};
    const Matrix3 rotationX = {{1, 0, 0}, {0, c, s}, {0, -s, c}};
    Matrix3 m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = read.m[i][j];
    Multiply3(m, rotationY);
    Multiply3(m, rotationZ);
    Multiply3(m, rotationX);
    const double m11 = m[0][0], m12 = m[0][1], m13 = m[0][2], m22 = m[1][1], m23 = m[1][2], m31 = m[2][0],
                 m32 = m[2][1], m33 = m[2][2];
    // The scales multiply whole rows, so the terms above and below the line carry the same factors
    // and cancel. That leaves a, and q after it, depending on the rotation alone.
    const double a = (m11 * m33 - m13 * m31) / (m11 * m31 + m13 * m33);
    const double q = (m11 * m22 * m31) / (m12 * m23 * (m33 * a + m31) - m11 * m22 * m33);
    // r is the sine of one rotation angle. The root leaves its sign open, and the sign that makes
    // the Z scale positive is chosen.
    double r = std::sqrt(q / a);
    double sz = -m32 / r;
    if (sz < 0) {
        sz = -sz;
        r = -r;
    }
    const double phi = std::asin(r);
    const double theta = std::atan(1.0 / (a * r));
    // For a pure rotation the second column is cos(phi) sin(theta), cos(phi) cos(theta),
    // -sin(phi). Dividing the read column by these values leaves the three row scales.
    const double sx = m12 / (std::cos(phi) * std::sin(theta));
    const double sy = m22 / (std::cos(phi) * std::cos(theta));
    D3DXMATRIX scale;
    return *D3DXMatrixScaling(&scale, static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz));
}

}  // namespace

CD3DObject::CD3DObject() { D3DXMatrixIdentity(&m_baseMatrix); }

CD3DObject::~CD3DObject() {
    Release();
    DeleteAnimations();
}

// Frees the frames with their meshes and textures, so pointers from FindMesh are no longer valid
// afterwards. Placement, base matrix and time are kept.
void CD3DObject::Release() { m_frames.clear(); }

void CD3DObject::SetPosition(float x, float y, float z) { m_position = D3DXVECTOR3(x, y, z); }

// The angle is in radians and the axis need not be of unit length, as D3DXMatrixRotationAxis
// normalises it. The new rotation shows at the next draw.
void CD3DObject::SetRotation(float axisX, float axisY, float axisZ, float angle) {
    m_axis = D3DXVECTOR3(axisX, axisY, axisZ);
    m_angle = angle;
}

// ---- loading ------------------------------------------------------------------

void CD3DObject::Create(const char* path) {
    // Failures end here in a message box and are not passed on to the caller. Frames read before
    // the failure stay in the model, and HasMeshes tells whether there is anything to draw.
    try {
        Load(path);
    } catch (const char* text) {
        MessageBoxA(nullptr, NamingFile(text, path), "Error", MB_OK);
    } catch (const std::bad_alloc&) {
        MessageBoxA(nullptr, NamingFile("Failed CD3DObject::Create out of memory", path), "Error", MB_OK);
    }
    // Records left by a load that stopped early are not attached.
    DeleteAnimations();
}

void CD3DObject::Load(const char* path) {
    m_builtVertices = 0;
    m_builtFaces = 0;
    IDirectXFile* fileObject = nullptr;
    if (FAILED(DirectXFileCreate(&fileObject))) throw "Failed CD3DObject::Create DirectXFileCreate";
    Held<IDirectXFile> file(fileObject);
    if (FAILED(file->RegisterTemplates(const_cast<char*>(D3DRM_XTEMPLATES), D3DRM_XTEMPLATE_BYTES)))
        throw "Failed CD3DObject::Create RegisterTemplates(X7)";
    if (FAILED(file->RegisterTemplates(const_cast<char*>(SKIN_TEMPLATES), sizeof(SKIN_TEMPLATES) - 1)))
        throw "Failed CD3DObject::Create RegisterTemplates(X8)";
    // The later standard templates, which files of newer exporters use undeclared.
    if (FAILED(file->RegisterTemplates(const_cast<char*>(XEXTENSIONS_TEMPLATES), XEXTENSIONS_TEMPLATE_BYTES)))
        throw "Failed CD3DObject::Create RegisterTemplates(X9)";
    IDirectXFileEnumObject* enumObject = nullptr;
    if (FAILED(file->CreateEnumObject(const_cast<char*>(path), DXFILELOAD_FROMFILE, &enumObject)))
        throw "Failed CD3DObject::Create CreateEnumObject";
    Held<IDirectXFileEnumObject> objects(enumObject);
    IDirectXFileData* next = nullptr;
    HRESULT result;
    while (SUCCEEDED(result = objects->GetNextDataObject(&next))) {
        Held<IDirectXFileData> data(next);
        LoadObject(data.object, nullptr);
    }
    // The end of the file is no failure; a file that cannot be read to its end
    // is reported, with the animations read before the damage attached.
    AttachAnimations();
    if (result != DXFILEERR_NOMOREOBJECTS) throw "Failed CD3DObject::Create GetNextDataObject";
}

// Sends an object to its loader by type. Types not listed are skipped together with whatever they
// contain, and a transform outside a frame is ignored because there is nothing to apply it to.
void CD3DObject::LoadObject(IDirectXFileData* data, CD3DFrame* parent) {
    const GUID& type = TypeOf(data);
    if (type == TID_D3DRMMesh) {
        LoadMesh(data, parent);
    } else if (type == TID_D3DRMFrameTransformMatrix) {
        if (parent) LoadTransformMatrix(data, parent);
    } else if (type == TID_D3DRMAnimationSet) {
        LoadAnimationSet(data);
    } else if (type == TID_D3DRMAnimation) {
        LoadAnimation(data);
    } else if (type == TID_D3DRMFrame) {
        LoadFrame(data, parent);
    }
}

void CD3DObject::LoadFrame(IDirectXFileData* data, CD3DFrame* parent) {
    // The frame joins the list before its children are read, so parents come ahead of their
    // children. The list may grow while the children load; the raw pointer stays good because the
    // list holds owning pointers and the frame itself does not move.
    m_frames.push_back(std::make_unique<CD3DFrame>());
    CD3DFrame* frame = m_frames.back().get();
    frame->m_parent = parent;
    if (!ReadName(data, frame->m_name)) throw "Failed CD3DObject::LoadFrame GetName";
    Trace({"LoadFrame[", frame->m_name.c_str(), "]\n"});
    ForEachChildData(data, [&](IDirectXFileData* child) { LoadObject(child, frame); });
}

void CD3DObject::LoadMesh(IDirectXFileData* data, CD3DFrame* parent) {
    if (!parent) {
        char name[32];
        std::snprintf(name, sizeof(name), "Dummy_%d", g_DummyFrameCount++);
        m_frames.push_back(std::make_unique<CD3DFrame>());
        parent = m_frames.back().get();
        parent->m_name = name;
        Trace({"LoadMesh[(Create DummyFrame)", name, "]\n"});
    }
    parent->m_meshes.push_back(std::make_unique<CD3DMesh>());
    CD3DMesh* mesh = parent->m_meshes.back().get();
    if (!ReadName(data, mesh->m_name)) throw "Failed CD3DObject::LoadMesh GetName";
    Trace({"LoadMesh[", mesh->m_name.c_str(), "]\n"});

    // No adjacency is asked for: nothing here uses it, and finding it takes half the build.
    ID3DXBuffer* materialBuffer = nullptr;
    if (FAILED(D3DXLoadMeshFromXof(data, D3DXMESH_MANAGED, CDirectX8::s_device, nullptr, &materialBuffer,
                                   &mesh->m_materialCount, &mesh->m_mesh)))
        throw "Failed CD3DObject::LoadMesh D3DXLoadMeshFromXof";
    Held<ID3DXBuffer> materials(materialBuffer);
    CountBuilt(mesh);
    LoadMeshMaterials(mesh, materialBuffer);
    if (FAILED(mesh->m_mesh->OptimizeInplace(D3DXMESHOPT_ATTRSORT, nullptr, nullptr, nullptr, nullptr)))
        throw "Failed CD3DObject::LoadMesh OptimizeInplace";
    LoadMeshBounds(mesh);
}

void CD3DObject::CountBuilt(const CD3DMesh* mesh) {
    m_builtVertices += mesh->m_mesh->GetNumVertices();
    m_builtFaces += mesh->m_mesh->GetNumFaces();
    if (m_builtVertices > D3DX_MAX_MESH_VERTICES || m_builtFaces > D3DX_MAX_MESH_FACES)
        throw "Failed CD3DObject::LoadMesh too many vertices or faces";
}

void CD3DObject::LoadMeshMaterials(CD3DMesh* mesh, ID3DXBuffer* materials) {
    const D3DXMATERIAL* loaded = static_cast<const D3DXMATERIAL*>(materials->GetBufferPointer());
    mesh->m_loadedMaterials.assign(mesh->m_materialCount, D3DMATERIAL8{});
    mesh->m_materials.assign(mesh->m_materialCount, D3DMATERIAL8{});
    mesh->m_textures.assign(mesh->m_materialCount, nullptr);
    mesh->m_opaqueTextures.assign(mesh->m_materialCount, true);
    for (DWORD i = 0; i < mesh->m_materialCount; ++i) {
        // The file's ambient colour is not used: ambient light takes the diffuse colour.
        mesh->m_loadedMaterials[i] = loaded[i].MatD3D;
        mesh->m_loadedMaterials[i].Ambient = loaded[i].MatD3D.Diffuse;
        mesh->m_materials[i] = mesh->m_loadedMaterials[i];
        const char* textureName = loaded[i].pTextureFilename;
        if (!textureName) continue;
        // A texture that cannot be read is named once; the model loads on with a clear stand-in.
        LoadTextureOrReport(textureName, &mesh->m_textures[i],
                            "Failed CD3DObject::LoadMesh D3DXCreateTextureFromFile[%s]");
        mesh->m_opaqueTextures[i] = IsOpaqueSubset(mesh, i);
    }
}

// The device gives every load of one file the same texture, which many subsets of a model share:
// it is read back to be checked for the first of them only.
bool CD3DObject::IsOpaqueSubset(const CD3DMesh* mesh, DWORD subset) const {
    IDirect3DTexture8* texture = mesh->m_textures[subset];
    if (texture) {
        for (const auto& frame : m_frames) {
            for (const auto& other : frame->m_meshes) {
                const size_t checked = other.get() == mesh ? subset : other->m_textures.size();
                for (size_t i = 0; i < checked; ++i)
                    if (other->m_textures[i] == texture) return other->m_opaqueTextures[i];
            }
        }
    }
    return IsOpaqueTexture(texture);
}

void CD3DObject::LoadMeshBounds(CD3DMesh* mesh) {
    // The vertex format tells the two D3DX functions below how far apart the positions lie.
    const DWORD fvf = mesh->m_mesh->GetFVF();
    const DWORD vertexCount = mesh->m_mesh->GetNumVertices();
    BYTE* vertices = nullptr;
    if (FAILED(mesh->m_mesh->LockVertexBuffer(D3DLOCK_READONLY, &vertices)))
        throw "Failed CD3DObject::LoadMesh LockVertexBuffer";
    float radius = 0.0f;
    if (FAILED(D3DXComputeBoundingSphere(vertices, vertexCount, fvf, &mesh->m_center, &radius))) {
        // The buffer is unlocked ahead of the throw, since nothing else on that path would do it.
        mesh->m_mesh->UnlockVertexBuffer();
        throw "Failed CD3DObject::LoadMesh D3DXComputeBoundingSphere";
    }
    // HitTest works with the smaller sphere: a mesh with a bounding radius of 10 is hit as if it
    // were 6, so the empty corners of the sphere count less.
    mesh->m_radius = radius * 0.6f;
    if (FAILED(D3DXComputeBoundingBox(vertices, vertexCount, fvf, &mesh->m_boxMin, &mesh->m_boxMax))) {
        mesh->m_mesh->UnlockVertexBuffer();
        throw "Failed CD3DObject::LoadMesh D3DXComputeBoundingBox";
    }
    if (FAILED(mesh->m_mesh->UnlockVertexBuffer())) throw "Failed CD3DObject::LoadMesh UnlockVertexBuffer";
}

void CD3DObject::LoadTransformMatrix(IDirectXFileData* data, CD3DFrame* frame) {
    Trace({"LoadTransformMatrix\n"});
    DWORD size = 0;
    void* bytes = nullptr;
    // The matrix must be there in full, 16 floats or 64 bytes, before it is copied.
    if (FAILED(data->GetData(nullptr, &size, &bytes)) || size < 16 * sizeof(float))
        throw "Failed CD3DObject::LoadTransformMatrix GetData";
    std::memcpy(&frame->m_matrix, bytes, 16 * sizeof(float));
    const D3DXMATRIX& m = frame->m_matrix;
    // Render falls back on the rest translation and the rest scale when an animated frame has no
    // keys of that kind. The translation stands in the fourth row, as is usual for row vectors.
    D3DXMatrixTranslation(&frame->m_restTranslation, m._41, m._42, m._43);
    frame->m_restScale = RestScaleOf(m);
}

void CD3DObject::LoadAnimationSet(IDirectXFileData* data) {
    std::string name;
    if (!ReadName(data, name)) throw "Failed CD3DObject::LoadAnimationSet GetName";
    // The name serves the trace line alone; animations are matched to frames by the name of the
    // frame.
    if (name.empty()) name = "No Name";
    Trace({"LoadAnimationSet[", name.c_str(), "]\n"});
    ForEachChildData(data, [&](IDirectXFileData* child) {
        if (TypeOf(child) == TID_D3DRMAnimation) LoadAnimation(child);
    });
}

// The keys of one Animation belong to the frame it refers to, whether the
// reference comes before, between or after them.
void CD3DObject::LoadAnimation(IDirectXFileData* data) {
    // The new record is the last in the list, and that is where LoadAnimationKey and NameAnimation
    // put what they read.
    m_animations.push_back(std::make_unique<CD3DFrame>());
    ForEachChild(
        data,
        [&](IDirectXFileData* child) {
            if (TypeOf(child) == TID_D3DRMAnimationKey) LoadAnimationKey(child);
        },
        [&](IDirectXFileDataReference* reference) { NameAnimation(reference); });
}

// The frame an animation moves is named by a reference; a second reference
// in the same Animation starts another record for the keys after it.
void CD3DObject::NameAnimation(IDirectXFileDataReference* reference) {
    IDirectXFileData* resolved = nullptr;
    if (FAILED(reference->Resolve(&resolved))) throw "Failed CD3DObject::LoadAnimation Resolve";
    Held<IDirectXFileData> target(resolved);
    std::string name;
    // A reference to something other than a frame, or to a frame without a name, is passed over.
    // If no other reference follows, the record stays nameless and AttachAnimations skips it.
    if (TypeOf(resolved) != TID_D3DRMFrame || !ReadName(resolved, name) || name.empty()) return;
    // Keys A, frame F, keys B, frame G, keys C: A and B go to F, and C goes to G.
    if (!m_animations.back()->m_name.empty()) m_animations.push_back(std::make_unique<CD3DFrame>());
    m_animations.back()->m_name = name;
    Trace({"LoadAnimation[", name.c_str(), "]\n"});
}

// keyType, nKeys, then per key its time, a value count and the values; the
// values are taken as 4 for rotations and 3 otherwise, whatever the count says.
void CD3DObject::LoadAnimationKey(IDirectXFileData* data) {
    DWORD size = 0;
    void* raw = nullptr;
    if (FAILED(data->GetData(nullptr, &size, &raw)) || size < 8)
        throw "Failed CD3DObject::LoadAnimation GetData";
    const uint8_t* bytes = static_cast<const uint8_t*>(raw);
    DWORD keyType = DwordAt(bytes, 0);
    const DWORD keyCount = DwordAt(bytes, 4);
    if (keyType == KEY_MATRIX_WRITTEN) keyType = KEY_MATRIX;
    if (keyType != KEY_ROTATION && keyType != KEY_SCALE && keyType != KEY_POSITION && keyType != KEY_MATRIX)
        return;
    const size_t values = keyType == KEY_MATRIX ? 16 : keyType == KEY_ROTATION ? 4 : 3;
    // The 8 bytes are the time and the value count. A rotation key thus takes 24 bytes, a scale or
    // position key 20 and a matrix key 72.
    const size_t stride = 8 + values * sizeof(float);
    // Dividing the space instead of multiplying the count means that a huge count cannot overflow
    // and slip through. With 68 bytes of rotations, 60 / 24 leaves room for 2 keys, so a count of
    // 3 is refused.
    if (keyCount > (size - 8) / stride) throw "Failed CD3DObject::LoadAnimation GetData";
    CD3DFrame* record = m_animations.back().get();
    for (DWORD k = 0; k < keyCount; ++k) {
        const size_t at = 8 + k * stride;
        const DWORD time = KeyTime(DwordAt(bytes, at));
        const size_t v = at + 8;
        if (keyType == KEY_MATRIX) {
            MatrixKey key{time, D3DXMATRIX()};
            std::memcpy(&key.matrix, bytes + v, sizeof(key.matrix));
            record->m_matrixKeys.push_back(key);
        } else if (keyType == KEY_ROTATION) {
            // Stored in the file as w, x, y, z.
            record->m_rotationKeys.push_back(RotateKey{time, FloatAt(bytes, v + 4), FloatAt(bytes, v + 8),
                                                       FloatAt(bytes, v + 12), FloatAt(bytes, v)});
        } else if (keyType == KEY_SCALE) {
            record->m_scaleKeys.push_back(
                ScaleKey{time, FloatAt(bytes, v), FloatAt(bytes, v + 4), FloatAt(bytes, v + 8)});
        } else {
            record->m_positionKeys.push_back(
                PositionKey{time, FloatAt(bytes, v), FloatAt(bytes, v + 4), FloatAt(bytes, v + 8)});
        }
    }
    if (keyType == KEY_ROTATION) {
        Trace({"LoadAnimation[RotateKeys]\n"});
        record->m_rotationKeyCount = keyCount;
    } else if (keyType == KEY_SCALE) {
        Trace({"LoadAnimation[ScaleKeys]\n"});
        record->m_scaleKeyCount = keyCount;
    } else if (keyType == KEY_MATRIX) {
        Trace({"LoadAnimation[MatrixKeys]\n"});
        record->m_matrixKeyCount = keyCount;
    } else {
        Trace({"LoadAnimation[PositionKeys]\n"});
        record->m_positionKeyCount = keyCount;
    }
}

// Moves the first `count` keys of one list to the end of another.
template <typename Key>
static void MoveKeys(std::vector<Key>& from, std::vector<Key>& to, DWORD count) {
    // The limit keeps a count larger than the list from reading past its end. The keys are copied,
    // and the source goes away when AttachAnimations deletes the records.
    const size_t moved = std::min<size_t>(count, from.size());
    to.insert(to.end(), from.begin(), from.begin() + static_cast<std::ptrdiff_t>(moved));
}

// Runs after the whole file has been read, because an animation may stand ahead of the frame it
// moves.
void CD3DObject::AttachAnimations() {
    for (const auto& record : m_animations) {
        // Without this test a nameless record would match the first frame that has no name.
        if (record->m_name.empty()) continue;
        for (const auto& frame : m_frames) {
            if (frame->m_name != record->m_name) continue;
            frame->m_animated = 1;
            // Render goes by whether the key lists are empty and not by these counts.
            frame->m_rotationKeyCount = record->m_rotationKeyCount;
            frame->m_scaleKeyCount = record->m_scaleKeyCount;
            frame->m_positionKeyCount = record->m_positionKeyCount;
            frame->m_matrixKeyCount = record->m_matrixKeyCount;
            MoveKeys(record->m_rotationKeys, frame->m_rotationKeys, record->m_rotationKeyCount);
            MoveKeys(record->m_scaleKeys, frame->m_scaleKeys, record->m_scaleKeyCount);
            MoveKeys(record->m_positionKeys, frame->m_positionKeys, record->m_positionKeyCount);
            MoveKeys(record->m_matrixKeys, frame->m_matrixKeys, record->m_matrixKeyCount);
            // The first frame of that name takes the keys; later frames with the same name stay as
            // they are.
            break;
        }
    }
    DeleteAnimations();
}

void CD3DObject::DeleteAnimations() { m_animations.clear(); }

// ---- animation and drawing ------------------------------------------------------

D3DXMATRIX CD3DObject::RotationAt(const CD3DFrame* frame) const {
    size_t prev, next;
    float f;
    FindKeys(frame->m_rotationKeys, m_time, prev, next, f);
    const RotateKey& a = frame->m_rotationKeys[prev];
    const RotateKey& b = frame->m_rotationKeys[next];
    // Each key's conjugate.
    const D3DXQUATERNION q1(-a.x, -a.y, -a.z, a.w);
    // Negating x, y and z reverses the turn, so a key of 90 degrees about Y is applied as -90
    // degrees.
    const D3DXQUATERNION q2(-b.x, -b.y, -b.z, b.w);
    D3DXQUATERNION q;
    D3DXQuaternionSlerp(&q, &q1, &q2, f);
    D3DXMATRIX rotation;
    return *D3DXMatrixRotationQuaternion(&rotation, &q);
}

D3DXMATRIX CD3DObject::ScaleAt(const CD3DFrame* frame) const {
    const D3DXVECTOR3 v = LerpKeys(frame->m_scaleKeys, m_time);
    D3DXMATRIX scale;
    return *D3DXMatrixScaling(&scale, v.x, v.y, v.z);
}

D3DXMATRIX CD3DObject::TranslationAt(const CD3DFrame* frame) const {
    const D3DXVECTOR3 v = LerpKeys(frame->m_positionKeys, m_time);
    D3DXMATRIX translation;
    return *D3DXMatrixTranslation(&translation, v.x, v.y, v.z);
}

// Matrix keys are taken apart into scale, rotation and translation and
// interpolated as the other keys are (linear, spherical, linear); at a key,
// or before the first, the key's own matrix is used unchanged.
D3DXMATRIX CD3DObject::MatrixAt(const CD3DFrame* frame) const {
    size_t prev, next;
    float f;
    FindKeys(frame->m_matrixKeys, m_time, prev, next, f);
    const D3DXMATRIX& from = frame->m_matrixKeys[prev].matrix;
    if (f == 0.0f) return from;
    // The parts are blended and not the sixteen numbers, since a plain average of rotations
    // flattens the model: halfway from the identity to a half turn about Y the diagonal would be
    // 0, 1, 0.
    const Pose a = PoseOf(from), b = PoseOf(frame->m_matrixKeys[next].matrix);
    const D3DXVECTOR3 scale = a.scale + (b.scale - a.scale) * f;
    const D3DXVECTOR3 translation = a.translation + (b.translation - a.translation) * f;
    D3DXQUATERNION rotation;
    D3DXQuaternionSlerp(&rotation, &a.rotation, &b.rotation, f);
    D3DXMATRIX out, step;
    D3DXMatrixScaling(&out, scale.x, scale.y, scale.z);
    D3DXMatrixMultiply(&out, &out, D3DXMatrixRotationQuaternion(&step, &rotation));
    return *D3DXMatrixMultiply(&out, &out,
                               D3DXMatrixTranslation(&step, translation.x, translation.y, translation.z));
}

void CD3DObject::Render() {
    Animate();
    for (const auto& frame : m_frames) RenderFrame(frame.get());
}

void CD3DObject::PlaceHitSpheres() {
    Animate();
    for (const auto& frame : m_frames) PlaceMeshes(frame.get(), WorldMatrix(frame.get()));
}

// The animated frames' matrices at the model's time.
void CD3DObject::Animate() {
    for (const auto& owned : m_frames) {
        CD3DFrame* frame = owned.get();
        if (frame->m_animated != 1) continue;
        if (!frame->m_matrixKeys.empty()) {
            frame->m_animMatrix = MatrixAt(frame);
            continue;
        }
        const D3DXMATRIX s = frame->m_scaleKeys.empty() ? frame->m_restScale : ScaleAt(frame);
        const D3DXMATRIX r = frame->m_rotationKeys.empty() ? frame->m_restRotation : RotationAt(frame);
        const D3DXMATRIX t = frame->m_positionKeys.empty() ? frame->m_restTranslation : TranslationAt(frame);
        D3DXMatrixMultiply(&frame->m_animMatrix, &s, &r);
        D3DXMatrixMultiply(&frame->m_animMatrix, &frame->m_animMatrix, &t);
    }
}

// The frame's matrix and its parents', then the model's base matrix, rotation and position.
D3DXMATRIX CD3DObject::WorldMatrix(const CD3DFrame* frame) const {
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    for (const CD3DFrame* f = frame; f; f = f->m_parent)
        D3DXMatrixMultiply(&world, &world, f->m_animated == 1 ? &f->m_animMatrix : &f->m_matrix);
    D3DXMATRIX placement;
    D3DXMatrixMultiply(&world, &world, &m_baseMatrix);
    D3DXMatrixMultiply(&world, &world, D3DXMatrixRotationAxis(&placement, &m_axis, m_angle));
    D3DXMatrixMultiply(&world, &world,
                       D3DXMatrixTranslation(&placement, m_position.x, m_position.y, m_position.z));
    return world;
}

void CD3DObject::PlaceMeshes(CD3DFrame* frame, const D3DXMATRIX& world) {
    for (const auto& mesh : frame->m_meshes)
        D3DXVec3TransformCoord(&mesh->m_worldCenter, &mesh->m_center, &world);
}

// Alpha blending of an opaque source (alpha 1: the material's diffuse alpha, times the texel's,
// of an opaque texture) over the picture gives the source's colour exactly, so the subset is
// drawn without blending, which costs less.
bool CD3DObject::CoversWhatIsBehind(const CD3DMesh& mesh, DWORD subset) {
    return mesh.m_srcBlend == D3DBLEND_SRCALPHA && mesh.m_destBlend == D3DBLEND_INVSRCALPHA &&
           mesh.m_materials[subset].Diffuse.a >= 1.0f && mesh.m_opaqueTextures[subset];
}

void CD3DObject::RenderFrame(CD3DFrame* frame) {
    IDirect3DDevice8* device = CDirectX8::s_device;
    const D3DXMATRIX world = WorldMatrix(frame);
    if (FAILED(device->SetTransform(D3DTS_WORLD, &world))) throw "Failed CD3DObject::Render SetTransform";
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    // Flat pictures turn the depth test off; a model is hidden by what stands in front of it.
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    for (const auto& mesh : frame->m_meshes) {
        for (DWORD j = 0; j < mesh->m_materialCount; ++j) {
            if (FAILED(device->SetMaterial(&mesh->m_materials[j])))
                throw "Failed CD3DObject::Render SetMaterial";
            if (FAILED(device->SetTexture(0, mesh->m_textures[j])))
                throw "Failed CD3DObject::Render SetTexture";
            device->SetRenderState(D3DRS_SRCBLEND, mesh->m_srcBlend);
            device->SetRenderState(D3DRS_DESTBLEND, mesh->m_destBlend);
            device->SetRenderState(D3DRS_ALPHABLENDENABLE, CoversWhatIsBehind(*mesh, j) ? FALSE : TRUE);
            if (FAILED(mesh->m_mesh->DrawSubset(j))) throw "Failed CD3DObject::Render DrawSubset";
        }
    }
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);  // what every other drawing expects
    if (IsCameraName(frame->m_name)) {
        D3DXMATRIX view;
        if (!D3DXMatrixInverse(&view, nullptr, &world) || FAILED(device->SetTransform(D3DTS_VIEW, &view)))
            throw "Failed CD3DObject::Render SetTransform[View]";
    }
    PlaceMeshes(frame, world);
}

// ---- materials and blending -------------------------------------------------------

CD3DMesh* CD3DObject::FindMesh(const char* meshName) const {
    for (const auto& frame : m_frames)
        for (const auto& mesh : frame->m_meshes)
            if (mesh->m_name == meshName) return mesh.get();
    return nullptr;
}

// One weight and one target serve every mesh, and each mesh blends from its own loaded materials.
void CD3DObject::BlendMaterial(D3DMATERIAL8 target, float w) {
    for (const auto& frame : m_frames)
        for (const auto& mesh : frame->m_meshes) BlendMesh(mesh.get(), target, w);
}

// An unknown name changes nothing and is not reported.
void CD3DObject::BlendMeshMaterial(const char* meshName, D3DMATERIAL8 target, float w) {
    if (CD3DMesh* mesh = FindMesh(meshName)) BlendMesh(mesh, target, w);
}

// The factors stay with the meshes and are sent to the device at each draw, so one call is enough
// until they should change.
void CD3DObject::SetBlend(DWORD src, DWORD dest) {
    for (const auto& frame : m_frames) {
        for (const auto& mesh : frame->m_meshes) {
            mesh->m_srcBlend = src;
            mesh->m_destBlend = dest;
        }
    }
}

void CD3DObject::SetMeshBlend(const char* meshName, DWORD src, DWORD dest) {
    if (CD3DMesh* mesh = FindMesh(meshName)) {
        mesh->m_srcBlend = src;
        mesh->m_destBlend = dest;
    }
}

// False for a model that was not loaded or was released, and also for one that holds frames alone.
bool CD3DObject::HasMeshes() const {
    for (const auto& frame : m_frames)
        if (!frame->m_meshes.empty()) return true;
    return false;
}

// Tests a sphere against each mesh's reduced sphere, at the place the last draw gave it; a model
// moved since then is still tested at its old place.
int HitTest(CD3DObject* model, float x, float y, float z, float radius) {
    for (const auto& frame : model->m_frames) {
        for (const auto& mesh : frame->m_meshes) {
            const float dx = x - mesh->m_worldCenter.x, dy = y - mesh->m_worldCenter.y,
                        dz = z - mesh->m_worldCenter.z;
            const float r = mesh->m_radius + radius;
            // Comparing squares saves a square root. The test is strict, so spheres that just
            // touch do not count: radii of 6 and 1 at a distance of 7 give 49 < 49, no hit.
            if (dx * dx + dy * dy + dz * dz < r * r) return 1;
        }
    }
    return 0;
}
