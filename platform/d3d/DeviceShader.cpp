/*
 * Holds the GLSL sources that stand in for the fixed-function pipeline and builds one program from
 * them. The vertex stage places the vertex and, for untransformed vertices with lighting on,
 * computes diffuse and specular colours. The fragment stage combines diffuse with the texture,
 * runs the alpha test and adds specular last, so specular never affects alpha. Create compiles,
 * links and then looks up the uniform locations through which the device feeds both stages. Create
 * and Destroy need a current OpenGL context.
 */
#include "d3d/DeviceShader.h"

namespace {

// Positions: pre-transformed vertices are (x, y) in target pixels with depth
// 0..1 and rhw = 1/w; others go through world * view * projection. Depth
// 0..1 is mapped onto OpenGL's -1..1. Lighting happens in world space, per
// vertex: emissive + ambient * (global + sum of light ambients) + material
// diffuse * sum of light diffuses * N.L, each light weighted by its
// attenuation and spot factor.
const char* VERTEX_SOURCE = R"(#version 330 core
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_diffuse;
layout(location = 3) in vec2 a_texcoord;

uniform vec2 u_targetSize;
uniform bool u_pretransformed;
uniform mat4 u_worldViewProj;
uniform mat4 u_world;
uniform mat3 u_normalMatrix;
uniform vec3 u_eye;
uniform bool u_lighting;
uniform bool u_diffuseFromVertex;
uniform bool u_specularEnable;
uniform vec4 u_globalAmbient;
uniform vec4 u_matDiffuse;
uniform vec4 u_matAmbient;
uniform vec4 u_matSpecular;
uniform vec4 u_matEmissive;
uniform float u_matPower;
uniform int u_lightCount;
uniform int u_lightType[8];
uniform vec4 u_lightDiffuse[8];
uniform vec4 u_lightAmbient[8];
uniform vec4 u_lightSpecular[8];
uniform vec3 u_lightPosition[8];
uniform vec3 u_lightDirection[8];
uniform vec4 u_lightAttenuation[8];
uniform vec3 u_lightSpot[8];

out vec4 v_diffuse;
out vec3 v_specular;
out vec2 v_texcoord;

const int LIGHT_POINT = 1;
const int LIGHT_SPOT = 2;

void light(vec3 position, vec3 normal, out vec4 diffuse, out vec3 specular) {
    vec4 matDiffuse = u_diffuseFromVertex ? a_diffuse : u_matDiffuse;
    vec3 ambientSum = u_globalAmbient.rgb;
    vec3 diffuseSum = vec3(0.0);
    vec3 specularSum = vec3(0.0);
    for (int i = 0; i < u_lightCount; ++i) {
        vec3 toLight = -u_lightDirection[i];
        float weight = 1.0;
        if (u_lightType[i] == LIGHT_POINT || u_lightType[i] == LIGHT_SPOT) {
            vec3 offset = u_lightPosition[i] - position;
            float distance = length(offset);
            vec4 att = u_lightAttenuation[i];
            if (distance > att.w) continue;
            toLight = distance > 0.0 ? offset / distance : vec3(0.0);
            weight = 1.0 / (att.x + att.y * distance + att.z * distance * distance);
            if (u_lightType[i] == LIGHT_SPOT) {
                vec3 spot = u_lightSpot[i];
                float rho = dot(-toLight, u_lightDirection[i]);
                if (rho <= spot.y) continue;
                if (rho < spot.x) weight *= pow((rho - spot.y) / (spot.x - spot.y), spot.z);
            }
        }
        ambientSum += weight * u_lightAmbient[i].rgb;
        float nDotL = max(dot(normal, toLight), 0.0);
        diffuseSum += weight * nDotL * u_lightDiffuse[i].rgb;
        if (u_specularEnable && nDotL > 0.0) {
            vec3 halfway = normalize(normalize(u_eye - position) + toLight);
            specularSum += weight * pow(max(dot(normal, halfway), 0.0), u_matPower) * u_lightSpecular[i].rgb;
        }
    }
    vec3 color = u_matEmissive.rgb + ambientSum * u_matAmbient.rgb + diffuseSum * matDiffuse.rgb;
    diffuse = clamp(vec4(color, matDiffuse.a), 0.0, 1.0);
    specular = clamp(specularSum * u_matSpecular.rgb, 0.0, 1.0);
}

void main() {
    v_texcoord = a_texcoord;
    v_diffuse = a_diffuse;
    v_specular = vec3(0.0);
    if (u_pretransformed) {
        float w = 1.0 / a_position.w;
        vec2 ndc = vec2(a_position.x / u_targetSize.x * 2.0 - 1.0, 1.0 - a_position.y / u_targetSize.y * 2.0);
        gl_Position = vec4(ndc * w, (a_position.z * 2.0 - 1.0) * w, w);
        return;
    }
    vec4 clip = u_worldViewProj * vec4(a_position.xyz, 1.0);
    gl_Position = vec4(clip.xy, clip.z * 2.0 - clip.w, clip.w);
    if (u_lighting) {
        vec3 position = (u_world * vec4(a_position.xyz, 1.0)).xyz;
        light(position, u_normalMatrix * a_normal, v_diffuse, v_specular);
    }
}
)";

// Texture stage 0: COLOROP and ALPHAOP of DISABLE, SELECTARG1, SELECTARG2
// or MODULATE over TEXTURE and DIFFUSE (CURRENT is the diffuse colour at
// stage 0). Without a texture the stage passes the plain vertex colour
// on, as MODULATE with an opaque white texel would. Then the alpha test against
// ALPHAREF (0..255) with ALPHAFUNC.
const char* FRAGMENT_SOURCE = R"(#version 330 core
in vec4 v_diffuse;
in vec3 v_specular;
in vec2 v_texcoord;

uniform sampler2D u_texture;
uniform bool u_hasTexture;
uniform ivec3 u_stage[2];
uniform bool u_alphaTest;
uniform int u_alphaFunc;
uniform float u_alphaRef;

out vec4 fragColor;

const int TOP_SELECTARG1 = 2;
const int TOP_SELECTARG2 = 3;
const int TOP_MODULATE = 4;
const int TA_TEXTURE = 2;

vec4 argument(int arg, vec4 texel) { return (arg & 15) == TA_TEXTURE ? texel : v_diffuse; }

vec4 combine(ivec3 stage, vec4 texel) {
    vec4 a = argument(stage.y, texel);
    vec4 b = argument(stage.z, texel);
    if (stage.x == TOP_SELECTARG1) return a;
    if (stage.x == TOP_SELECTARG2) return b;
    if (stage.x == TOP_MODULATE) return a * b;
    return v_diffuse;
}

bool passes(float alpha) {
    float value = floor(alpha * 255.0 + 0.5);
    if (u_alphaFunc == 1) return false;
    if (u_alphaFunc == 2) return value < u_alphaRef;
    if (u_alphaFunc == 3) return value == u_alphaRef;
    if (u_alphaFunc == 4) return value <= u_alphaRef;
    if (u_alphaFunc == 5) return value > u_alphaRef;
    if (u_alphaFunc == 6) return value != u_alphaRef;
    if (u_alphaFunc == 7) return value >= u_alphaRef;
    return true;
}

void main() {
    vec4 stageOut = v_diffuse;
    if (u_hasTexture) {
        vec4 texel = texture(u_texture, v_texcoord);
        stageOut = vec4(combine(u_stage[0], texel).rgb, combine(u_stage[1], texel).a);
    }
    vec3 color = stageOut.rgb;
    float alpha = stageOut.a;
    if (u_alphaTest && !passes(alpha)) discard;
    fragColor = vec4(min(color + v_specular, vec3(1.0)), alpha);
}
)";

// Returns 0 on failure, after deleting the shader object, so a caller has nothing to clean up.
GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    glDeleteShader(shader);
    return 0;
}

}  // namespace

// Expects program to be 0 on entry, as it is initially and after Destroy.
bool DeviceShader::Create() {
    GLuint vertex = Compile(GL_VERTEX_SHADER, VERTEX_SOURCE);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, FRAGMENT_SOURCE);
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
    }
    // Deleting an attached shader only marks it; it goes away with the program. A shader that
    // failed to compile is 0, which glDeleteShader ignores.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    if (program) glGetProgramiv(program, GL_LINK_STATUS, &ok);
    // ok is still false if either shader failed, since no program was then created. Destroy also
    // puts program back to 0 after a failed link.
    if (!ok) {
        Destroy();
        return false;
    }

    // Locations belong to the linked program and must be looked up again after each Create. In a
    // 640 x 480 target, the pre-transformed point (320, 120) lands at (0, 0.5), as y is flipped.
    targetSize = glGetUniformLocation(program, "u_targetSize");
    pretransformed = glGetUniformLocation(program, "u_pretransformed");
    // The matrix yields Direct3D depth, from 0 to w. The shader turns z into 2z - w, so do not
    // fold that mapping into the matrix as well.
    worldViewProj = glGetUniformLocation(program, "u_worldViewProj");
    world = glGetUniformLocation(program, "u_world");
    // The shader does not normalise the transformed normal, so scaling left in this matrix changes
    // the brightness of lit vertices.
    normalMatrix = glGetUniformLocation(program, "u_normalMatrix");
    // The eye position is in world space, like the lit vertex it is compared with.
    eye = glGetUniformLocation(program, "u_eye");
    lighting = glGetUniformLocation(program, "u_lighting");
    // Switches the diffuse material colour, including the alpha of the lit result, to the vertex
    // colour. Ambient, specular and emissive still come from the material.
    diffuseFromVertex = glGetUniformLocation(program, "u_diffuseFromVertex");
    specularEnable = glGetUniformLocation(program, "u_specularEnable");
    globalAmbient = glGetUniformLocation(program, "u_globalAmbient");
    matDiffuse = glGetUniformLocation(program, "u_matDiffuse");
    matAmbient = glGetUniformLocation(program, "u_matAmbient");
    matSpecular = glGetUniformLocation(program, "u_matSpecular");
    matEmissive = glGetUniformLocation(program, "u_matEmissive");
    matPower = glGetUniformLocation(program, "u_matPower");
    // The light arrays hold 8 elements, so the count must not exceed 8, and active lights must be
    // packed from index 0.
    lightCount = glGetUniformLocation(program, "u_lightCount");
    // Types 1 and 2 are point and spot; other values are treated as directional. For this and the
    // other arrays the location is that of element 0, from which a whole array can be set.
    lightType = glGetUniformLocation(program, "u_lightType");
    lightDiffuse = glGetUniformLocation(program, "u_lightDiffuse");
    lightAmbient = glGetUniformLocation(program, "u_lightAmbient");
    lightSpecular = glGetUniformLocation(program, "u_lightSpecular");
    lightPosition = glGetUniformLocation(program, "u_lightPosition");
    // Points the way the light travels; the shader negates it to get the direction towards the
    // light. It is used without normalising, so it should have unit length.
    lightDirection = glGetUniformLocation(program, "u_lightDirection");
    // x, y and z are the constant, linear and quadratic factors and w is the range, beyond which
    // the light is skipped. Factors 1, 0.5, 0 at distance 2 give a weight of 1 / 2.
    lightAttenuation = glGetUniformLocation(program, "u_lightAttenuation");
    // x and y are the cosines of the inner and outer cone half-angles, and z is the falloff
    // exponent. With 0.9, 0.7 and 1, a cosine of 0.8 halves the light; at 0.7 or below it adds
    // nothing, not even ambient.
    lightSpot = glGetUniformLocation(program, "u_lightSpot");
    // When false, the stage is bypassed and the diffuse colour goes on to the alpha test.
    hasTexture = glGetUniformLocation(program, "u_hasTexture");
    // Element 0 supplies the colour and element 1 the alpha. Arguments are compared by their low
    // four bits: 2 selects the texel, other values the diffuse colour. Operations outside the
    // three handled ones also give diffuse.
    stage = glGetUniformLocation(program, "u_stage");
    alphaTest = glGetUniformLocation(program, "u_alphaTest");
    alphaFunc = glGetUniformLocation(program, "u_alphaFunc");
    // The reference is on the 0..255 scale, and alpha is rounded to it before comparing. Alpha 0.5
    // becomes 128, so "greater or equal" passes with reference 128 and fails with 129.
    alphaRef = glGetUniformLocation(program, "u_alphaRef");
    return true;
}

// Clearing program makes a second call harmless. The uniform locations keep their old values until
// the next Create.
void DeviceShader::Destroy() {
    if (program) glDeleteProgram(program);
    program = 0;
}
