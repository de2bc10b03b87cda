// The device's one shader pair: pre-transformed or transformed vertices,
// fixed-function lighting, texture stage 0 and the alpha test.
#pragma once

#include <epoxy/gl.h>

#include "d3d/DeviceStates.h"

// Vertex attribute slots shared by the shader and the device.
enum DeviceAttribute {
    ATTRIB_POSITION = 0,
    ATTRIB_NORMAL = 1,
    ATTRIB_DIFFUSE = 2,
    ATTRIB_TEXCOORD = 3,
};

class DeviceShader {
  public:
    // Compiles and links; false (with nothing left behind) on failure.
    bool Create();
    void Destroy();

    GLuint program = 0;
    // Uniform locations.
    GLint targetSize = -1;
    GLint pretransformed = -1;
    GLint worldViewProj = -1;
    GLint world = -1;
    GLint normalMatrix = -1;
    GLint eye = -1;
    GLint lighting = -1;
    GLint diffuseFromVertex = -1;
    GLint specularEnable = -1;
    GLint globalAmbient = -1;
    GLint matDiffuse = -1;
    GLint matAmbient = -1;
    GLint matSpecular = -1;
    GLint matEmissive = -1;
    GLint matPower = -1;
    GLint lightCount = -1;
    GLint lightType = -1;
    GLint lightDiffuse = -1;
    GLint lightAmbient = -1;
    GLint lightSpecular = -1;
    GLint lightPosition = -1;
    GLint lightDirection = -1;
    GLint lightAttenuation = -1;
    GLint lightSpot = -1;
    GLint hasTexture = -1;
    GLint stage = -1;  // ivec3 color op/arg1/arg2, then ivec3 alpha op/arg1/arg2
    GLint alphaTest = -1;
    GLint alphaFunc = -1;
    GLint alphaRef = -1;
};
