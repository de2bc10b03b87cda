// One shader variant of the device: a program for the vertex path, texture
// stage 0 and alpha test its key names (see DeviceShaderKey), with the
// locations of the uniforms that carry the rest of the state.
#pragma once

#include <string>

#include "d3d/GLApi.h"

// Vertex attribute slots shared by the shader and the device.
enum DeviceAttribute {
    ATTRIB_POSITION = 0,
    ATTRIB_NORMAL = 1,
    ATTRIB_DIFFUSE = 2,
    ATTRIB_TEXCOORD = 3,
};

class DeviceShader {
  public:
    // Compiles and links the source under the given #define lines; on
    // failure false, with the compiler's or linker's log in *error, and
    // nothing left behind.
    bool Create(const std::string& defines, std::string* error);
    void Destroy();

    GLuint program = 0;
    // The uniform groups (DirtyFlag bits) the variant reads.
    unsigned uses = ~0u;
    // The uniform groups (DirtyFlag bits) this program has not been given
    // since they last changed.
    unsigned stale = ~0u;
    // Uniform locations; -1 where the variant does not use the uniform.
    GLint targetSize = -1;
    GLint worldViewProj = -1;
    GLint world = -1;
    GLint normalMatrix = -1;
    GLint eye = -1;
    GLint globalAmbient = -1;
    GLint matDiffuse = -1;
    GLint matAmbient = -1;
    GLint matSpecular = -1;
    GLint matEmissive = -1;
    GLint matPower = -1;
    GLint lightDiffuse = -1;
    GLint lightAmbient = -1;
    GLint lightSpecular = -1;
    GLint lightPosition = -1;
    GLint lightDirection = -1;
    GLint lightAttenuation = -1;
    GLint lightSpot = -1;
    GLint alphaRef = -1;

  private:
    void FindUniforms();
};
