// What picks the device's shader variant: the vertex path (pre-transformed,
// unlit, or lit by which kinds of light), where the lit diffuse colour comes
// from, texture stage 0's operations and the alpha test's function. Every
// other state is a uniform. States that cannot change the picture of a draw
// are left at zero, so draws that look alike share one variant.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "d3d/DeviceStates.h"
#include "d3d/d3d8.h"

struct DeviceShaderKey {
    // One of COLOROP and ALPHAOP: SELECTARG1, SELECTARG2 or MODULATE (any
    // other operation passes the diffuse colour on, as DISABLE), with
    // whether each argument is the texture rather than the diffuse colour.
    struct StageOp {
        DWORD op = D3DTOP_DISABLE;
        bool arg1Texture = false;
        bool arg2Texture = false;
    };

    // How the vertices are placed and coloured: the vertex shader (and
    // whether the pixels add a specular colour).
    struct VertexPath {
        bool pretransformed = false;
        bool lighting = false;
        bool diffuseFromVertex = false;
        bool specular = false;
        int lightCount = 0;
        std::array<D3DLIGHTTYPE, DEVICE_MAX_LIGHTS> lightTypes{};  // the enabled lights in slot order
        bool operator<(const VertexPath& other) const;
    };
    // What texture stage 0 and the alpha test make of the colours.
    struct PixelSetup {
        bool texture = false;
        StageOp color;
        StageOp alpha;
        DWORD alphaFunc = 0;  // D3DCMP_NEVER to D3DCMP_GREATEREQUAL, or 0 where the test is not run
        bool operator<(const PixelSetup& other) const;
    };

    VertexPath vertex;
    PixelSetup pixel;

    // Pre-transformed vertices are never lit; lit ones take their diffuse
    // colour from the vertex where it has one, else from the material.
    void SetVertexPath(bool isPretransformed, bool lit, bool vertexDiffuse, bool specularEnabled);
    // Counts only on a lit vertex path.
    void AddLight(D3DLIGHTTYPE type);
    void SetStage(bool hasTexture, const std::array<DWORD, 32>& stageStates);
    // ALWAYS, and any function the test does not know, passes every pixel: no test is run.
    void SetAlphaTest(bool enabled, DWORD func);

    // The uniform groups (DirtyFlag bits) the variant reads.
    unsigned UniformGroups() const;
    bool operator<(const DeviceShaderKey& other) const;
    // The #define lines that select this variant in the shaders' source.
    std::string Defines() const;
};
