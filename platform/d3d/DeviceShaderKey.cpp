#include "d3d/DeviceShaderKey.h"

#include <tuple>

namespace {

// The bits of a stage argument that name its source.
const DWORD ARGUMENT_SOURCE = 0xf;

DeviceShaderKey::StageOp MakeStageOp(DWORD op, DWORD arg1, DWORD arg2) {
    DeviceShaderKey::StageOp stage;
    if (op != D3DTOP_SELECTARG1 && op != D3DTOP_SELECTARG2 && op != D3DTOP_MODULATE) return stage;
    stage.op = op;
    stage.arg1Texture = op != D3DTOP_SELECTARG2 && (arg1 & ARGUMENT_SOURCE) == D3DTA_TEXTURE;
    stage.arg2Texture = op != D3DTOP_SELECTARG1 && (arg2 & ARGUMENT_SOURCE) == D3DTA_TEXTURE;
    return stage;
}

auto Tied(const DeviceShaderKey::StageOp& s) { return std::tie(s.op, s.arg1Texture, s.arg2Texture); }

std::string Define(const char* name, const std::string& value) {
    return std::string("#define ") + name + " " + value + "\n";
}

std::string Define(const char* name, DWORD value) { return Define(name, std::to_string(value)); }

const char* Argument(bool texture) { return texture ? "texel" : "v_diffuse"; }

std::string StageDefines(const char* prefix, const DeviceShaderKey::StageOp& stage) {
    std::string name(prefix);
    return Define((name + "_OP").c_str(), stage.op) +
           Define((name + "_ARG1").c_str(), Argument(stage.arg1Texture)) +
           Define((name + "_ARG2").c_str(), Argument(stage.arg2Texture));
}

}  // namespace

void DeviceShaderKey::SetVertexPath(bool isPretransformed, bool lit, bool vertexDiffuse,
                                    bool specularEnabled) {
    vertex.pretransformed = isPretransformed;
    vertex.lighting = lit && !isPretransformed;
    vertex.diffuseFromVertex = vertex.lighting && vertexDiffuse;
    vertex.specular = vertex.lighting && specularEnabled;
}

void DeviceShaderKey::AddLight(D3DLIGHTTYPE type) {
    if (vertex.lighting) vertex.lightTypes[vertex.lightCount++] = type;
}

void DeviceShaderKey::SetStage(bool hasTexture, const std::array<DWORD, 32>& s) {
    pixel.texture = hasTexture;
    if (!hasTexture) return;
    pixel.color = MakeStageOp(s[D3DTSS_COLOROP], s[D3DTSS_COLORARG1], s[D3DTSS_COLORARG2]);
    pixel.alpha = MakeStageOp(s[D3DTSS_ALPHAOP], s[D3DTSS_ALPHAARG1], s[D3DTSS_ALPHAARG2]);
}

void DeviceShaderKey::SetAlphaTest(bool enabled, DWORD func) {
    pixel.alphaFunc = enabled && func >= D3DCMP_NEVER && func < D3DCMP_ALWAYS ? func : 0;
}

unsigned DeviceShaderKey::UniformGroups() const {
    unsigned groups = vertex.pretransformed ? DIRTY_TARGET : DIRTY_TRANSFORMS;
    if (vertex.lighting) groups |= DIRTY_MATERIAL;
    if (vertex.lightCount > 0) groups |= DIRTY_LIGHTS;
    if (pixel.alphaFunc) groups |= DIRTY_STAGE;
    return groups;
}

bool DeviceShaderKey::VertexPath::operator<(const VertexPath& o) const {
    return std::tie(pretransformed, lighting, diffuseFromVertex, specular, lightCount, lightTypes) <
           std::tie(o.pretransformed, o.lighting, o.diffuseFromVertex, o.specular, o.lightCount,
                    o.lightTypes);
}

bool DeviceShaderKey::PixelSetup::operator<(const PixelSetup& o) const {
    return std::tuple_cat(std::tie(texture), Tied(color), Tied(alpha), std::tie(alphaFunc)) <
           std::tuple_cat(std::tie(o.texture), Tied(o.color), Tied(o.alpha), std::tie(o.alphaFunc));
}

bool DeviceShaderKey::operator<(const DeviceShaderKey& other) const {
    return std::tie(vertex, pixel) < std::tie(other.vertex, other.pixel);
}

std::string DeviceShaderKey::Defines() const {
    std::string lights;
    for (int i = 0; i < vertex.lightCount; ++i)
        lights += " ADD_LIGHT(" + std::to_string(vertex.lightTypes[i]) + ", " + std::to_string(i) + ")";
    return Define("PRETRANSFORMED", vertex.pretransformed) + Define("LIGHTING", vertex.lighting) +
           Define("DIFFUSE_FROM_VERTEX", vertex.diffuseFromVertex) + Define("SPECULAR", vertex.specular) +
           Define("LIGHTS", lights) + Define("TEXTURE", pixel.texture) + StageDefines("COLOR", pixel.color) +
           StageDefines("ALPHA", pixel.alpha) + Define("ALPHA_FUNC", pixel.alphaFunc);
}
