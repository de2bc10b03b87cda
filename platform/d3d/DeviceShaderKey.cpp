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

auto Tied(const DeviceShaderKey& k) {
    return std::tuple_cat(std::tie(k.pretransformed, k.lighting, k.diffuseFromVertex, k.specular,
                                   k.lightCount, k.lightTypes, k.texture),
                          Tied(k.color), Tied(k.alpha), std::tie(k.alphaFunc));
}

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
    pretransformed = isPretransformed;
    lighting = lit && !isPretransformed;
    diffuseFromVertex = lighting && vertexDiffuse;
    specular = lighting && specularEnabled;
}

void DeviceShaderKey::AddLight(D3DLIGHTTYPE type) {
    if (lighting) lightTypes[lightCount++] = type;
}

void DeviceShaderKey::SetStage(bool hasTexture, const std::array<DWORD, 32>& s) {
    texture = hasTexture;
    if (!hasTexture) return;
    color = MakeStageOp(s[D3DTSS_COLOROP], s[D3DTSS_COLORARG1], s[D3DTSS_COLORARG2]);
    alpha = MakeStageOp(s[D3DTSS_ALPHAOP], s[D3DTSS_ALPHAARG1], s[D3DTSS_ALPHAARG2]);
}

void DeviceShaderKey::SetAlphaTest(bool enabled, DWORD func) {
    alphaFunc = enabled && func >= D3DCMP_NEVER && func < D3DCMP_ALWAYS ? func : 0;
}

unsigned DeviceShaderKey::UniformGroups() const {
    unsigned groups = pretransformed ? DIRTY_TARGET : DIRTY_TRANSFORMS;
    if (lighting) groups |= DIRTY_MATERIAL;
    if (lightCount > 0) groups |= DIRTY_LIGHTS;
    if (alphaFunc) groups |= DIRTY_STAGE;
    return groups;
}

bool DeviceShaderKey::operator<(const DeviceShaderKey& other) const { return Tied(*this) < Tied(other); }

std::string DeviceShaderKey::Defines() const {
    std::string lights;
    for (int i = 0; i < lightCount; ++i)
        lights += " ADD_LIGHT(" + std::to_string(lightTypes[i]) + ", " + std::to_string(i) + ")";
    return Define("PRETRANSFORMED", pretransformed) + Define("LIGHTING", lighting) +
           Define("DIFFUSE_FROM_VERTEX", diffuseFromVertex) + Define("SPECULAR", specular) +
           Define("LIGHTS", lights) + Define("TEXTURE", texture) + StageDefines("COLOR", color) +
           StageDefines("ALPHA", alpha) + Define("ALPHA_FUNC", alphaFunc);
}
