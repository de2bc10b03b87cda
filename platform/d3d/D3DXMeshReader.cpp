#include "D3DXMeshReader.h"

#include <algorithm>
#include <cstring>

#include "xfile/rmxfguid.h"

namespace {

// Reads values out of a data object's packed data without running past it.
class DataCursor {
  public:
    // The cursor keeps a pointer to the object's bytes and does not copy them, so the object must
    // outlive it. If GetData fails, m_ok is false and each read gives zero.
    explicit DataCursor(IDirectXFileData* data) {
        void* bytes = nullptr;
        m_ok = SUCCEEDED(data->GetData(nullptr, &m_size, &bytes));
        m_data = static_cast<const uint8_t*>(bytes);
    }
    bool Ok() const { return m_ok; }
    // Whether count more values of the given size are there.
    bool Has(uint64_t count, size_t bytes) const { return m_ok && count <= (m_size - m_pos) / bytes; }
    DWORD Dword() { return Read<DWORD>(); }
    float Float() { return Read<float>(); }
    const char* String() { return Read<const char*>(); }
    D3DXVECTOR3 Vector() {
        // Separate declarators are evaluated in order, which keeps x, y, z in file order. Three
        // calls written as constructor arguments could run in any order.
        const float x = Float(), y = Float(), z = Float();
        return D3DXVECTOR3(x, y, z);
    }
    D3DCOLORVALUE Color(bool alpha) {
        const float r = Float(), g = Float(), b = Float();
        // A braced list is evaluated from left to right, and the fourth float is consumed only
        // when alpha is true. Passing the wrong flag would shift the values read after it.
        return D3DCOLORVALUE{r, g, b, alpha ? Float() : 1.0f};
    }

  private:
    template <typename T>
    T Read() {
        T value{};
        // Once a read falls short, m_ok makes Has fail from then on, so later reads also return
        // zero and do not move the position.
        if (!Has(1, sizeof(T))) {
            m_ok = false;
            return value;
        }
        // The position need not be aligned for T, so the bytes are copied rather than read through
        // a cast pointer.
        std::memcpy(&value, m_data + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return value;
    }

    const uint8_t* m_data = nullptr;
    DWORD m_size = 0;
    DWORD m_pos = 0;
    bool m_ok = false;
};

// Polygons as MeshFace arrays: count, then per face its corner count and corners.
bool ReadFaces(DataCursor& in, DWORD limit, std::vector<DWORD>& corners, std::vector<DWORD>* starts,
               std::vector<DWORD>& sizes) {
    const DWORD faceCount = in.Dword();
    // Each face takes at least the four bytes of its corner count, so this bounds the loop before
    // it starts: 3 faces need 12 bytes or more. A huge count fails here instead of growing the
    // vectors.
    if (!in.Has(faceCount, 4)) return false;
    for (DWORD f = 0; f < faceCount; ++f) {
        const DWORD size = in.Dword();
        if (!in.Has(size, 4)) return false;
        // The start is noted before the face's corners are added. Faces of 3 and 4 corners get
        // starts 0 and 3.
        if (starts) starts->push_back(static_cast<DWORD>(corners.size()));
        sizes.push_back(size);
        for (DWORD k = 0; k < size; ++k) {
            corners.push_back(in.Dword());
            if (corners.back() >= limit) return false;
        }
    }
    return in.Ok();
}

// Equal face sizes make normalCorners line up with corners entry by entry, so one corner number
// serves both arrays.
bool ReadNormals(IDirectXFileData* data, D3DXMeshSource& source) {
    DataCursor in(data);
    const DWORD count = in.Dword();
    if (!in.Has(count, 12)) return false;
    for (DWORD i = 0; i < count; ++i) source.normals.push_back(in.Vector());
    std::vector<DWORD> sizes;
    if (!ReadFaces(in, count, source.normalCorners, nullptr, sizes)) return false;
    // Normals must describe the same polygons as the mesh.
    return sizes == source.faceSizes;
}

bool ReadTexCoords(IDirectXFileData* data, D3DXMeshSource& source) {
    DataCursor in(data);
    const DWORD count = in.Dword();
    if (!in.Has(count, 8)) return false;
    // The array is sized by positions, not by the count in the data. With 4 positions and 3
    // coordinates the last stays (0, 0); surplus coordinates are read and dropped.
    source.texCoords.assign(source.positions.size(), D3DXVECTOR2(0.0f, 0.0f));
    for (DWORD i = 0; i < count; ++i) {
        const float u = in.Float(), v = in.Float();
        if (i < source.texCoords.size()) source.texCoords[i] = D3DXVECTOR2(u, v);
    }
    source.hasTexCoords = true;
    return in.Ok();
}

D3DCOLOR PackedColor(const D3DCOLORVALUE& color) {
    auto channel = [](float value) {  // NaN reads as 0
        const float unit = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
        return static_cast<D3DCOLOR>(unit * 255.0f + 0.5f);
    };
    return channel(color.a) << 24 | channel(color.r) << 16 | channel(color.g) << 8 | channel(color.b);
}

// Colours of vertices the mesh does not have are passed over, as texture
// coordinates past its vertices are.
bool ReadVertexColors(IDirectXFileData* data, D3DXMeshSource& source) {
    DataCursor in(data);
    const DWORD count = in.Dword();
    if (!in.Has(count, 20)) return false;
    source.colors.assign(source.positions.size(), 0xFFFFFFFFu);
    for (DWORD i = 0; i < count; ++i) {
        const DWORD index = in.Dword();
        const D3DCOLOR color = PackedColor(in.Color(true));
        if (index < source.colors.size()) source.colors[index] = color;
    }
    return in.Ok();
}

// The data object of a child, following a reference if it is one; null when
// it is neither or cannot be resolved.
IDirectXFileData* ChildData(IDirectXFileObject* child, bool& unresolved) {
    IDirectXFileData* data = nullptr;
    // The returned object carries a reference that the caller must release, whether it came from
    // here or from Resolve.
    if (SUCCEEDED(child->QueryInterface(IID_IDirectXFileData, reinterpret_cast<void**>(&data)))) return data;
    IDirectXFileDataReference* reference = nullptr;
    if (FAILED(child->QueryInterface(IID_IDirectXFileDataReference, reinterpret_cast<void**>(&reference))))
        return nullptr;
    if (FAILED(reference->Resolve(&data))) {
        unresolved = true;
        data = nullptr;
    }
    reference->Release();
    return data;
}

// Calls visit(type, data) for every child (references resolved); false if a
// reference cannot be resolved or visit fails.
template <typename Visit>
bool ForEachChild(IDirectXFileData* parent, Visit visit) {
    IDirectXFileObject* child = nullptr;
    bool ok = true;
    while (ok && SUCCEEDED(parent->GetNextObject(&child))) {
        bool unresolved = false;
        IDirectXFileData* data = ChildData(child, unresolved);
        child->Release();
        ok = !unresolved;
        // A child that is neither data nor a reference is skipped with ok still true. For an
        // unresolved reference ok is already false, so this ends the loop.
        if (!data) continue;
        const GUID* type = nullptr;
        ok = SUCCEEDED(data->GetType(&type)) && visit(*type, data);
        data->Release();
    }
    return ok;
}

// Reads 11 floats: diffuse with alpha, power, then specular and emissive without alpha. Ambient is
// not read from the data and is set to opaque black.
bool ReadMaterial(IDirectXFileData* data, D3DXMeshSourceMaterial& out) {
    DataCursor in(data);
    out.material.Diffuse = in.Color(true);
    out.material.Power = in.Float();
    out.material.Specular = in.Color(false);
    out.material.Emissive = in.Color(false);
    out.material.Ambient = D3DCOLORVALUE{0.0f, 0.0f, 0.0f, 1.0f};
    if (!in.Ok()) return false;
    return ForEachChild(data, [&out](const GUID& type, IDirectXFileData* child) {
        if (type != TID_D3DRMTextureFilename) return true;
        DataCursor name(child);
        const char* text = name.String();
        if (!name.Ok()) return false;
        // The text is copied into the string because the child is released after this visit.
        out.texture = text ? text : "";
        return true;
    });
}

bool ReadMaterialList(IDirectXFileData* data, D3DXMeshSource& source) {
    DataCursor in(data);
    const DWORD materialCount = in.Dword();
    const DWORD indexCount = in.Dword();
    // Refusing a count of zero also makes index 0 a valid fill value when the index list is empty.
    if (!in.Has(indexCount, 4) || materialCount == 0) return false;
    for (DWORD i = 0; i < indexCount; ++i) source.faceMaterials.push_back(in.Dword());
    const bool ok = ForEachChild(data, [&source](const GUID& type, IDirectXFileData* child) {
        if (type != TID_D3DRMMaterial) return true;
        source.materials.emplace_back();
        return ReadMaterial(child, source.materials.back());
    });
    if (!ok || source.materials.size() < materialCount) return false;
    // Materials beyond the stated count are dropped; having too few has already failed.
    source.materials.resize(materialCount);
    // A short list repeats its last index for the remaining faces.
    const DWORD fill = source.faceMaterials.empty() ? 0 : source.faceMaterials.back();
    // With 5 faces, the indices 0, 2 become 0, 2, 2, 2, 2. A list longer than the face count is
    // cut, and the check below then sees only the indices that remain.
    source.faceMaterials.resize(source.faceSizes.size(), fill);
    for (DWORD material : source.faceMaterials)
        if (material >= materialCount) return false;
    return true;
}

D3DXMeshSourceMaterial DefaultMaterial() {
    D3DXMeshSourceMaterial white;
    white.material.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
    white.material.Ambient = D3DCOLORVALUE{0.0f, 0.0f, 0.0f, 1.0f};
    white.material.Specular = D3DCOLORVALUE{0.0f, 0.0f, 0.0f, 1.0f};
    white.material.Emissive = D3DCOLORVALUE{0.0f, 0.0f, 0.0f, 1.0f};
    return white;
}

}  // namespace

HRESULT D3DXMeshReadSource(IDirectXFileData* data, D3DXMeshSource& source) {
    const GUID* type = nullptr;
    if (!data || FAILED(data->GetType(&type)) || *type != TID_D3DRMMesh) return D3DXERR_INVALIDDATA;
    DataCursor in(data);
    const DWORD vertexCount = in.Dword();
    if (vertexCount == 0 || !in.Has(vertexCount, 12)) return D3DXERR_INVALIDDATA;
    for (DWORD i = 0; i < vertexCount; ++i) source.positions.push_back(in.Vector());
    if (!ReadFaces(in, vertexCount, source.corners, &source.faceStarts, source.faceSizes))
        return D3DXERR_INVALIDDATA;
    const bool ok = ForEachChild(data, [&source](const GUID& childType, IDirectXFileData* child) {
        if (childType == TID_D3DRMMeshNormals) return ReadNormals(child, source);
        if (childType == TID_D3DRMMeshTextureCoords) return ReadTexCoords(child, source);
        if (childType == TID_D3DRMMeshVertexColors) return ReadVertexColors(child, source);
        if (childType == TID_D3DRMMeshMaterialList) return ReadMaterialList(child, source);
        return true;
    });
    if (!ok) return D3DXERR_INVALIDDATA;
    if (source.materials.empty()) {
        source.materials.push_back(DefaultMaterial());
        source.faceMaterials.assign(source.faceSizes.size(), 0);
    }
    return D3D_OK;
}
