#include "d3d/DeviceShader.h"

#include <vector>

namespace {

// The one text of the shaders is compiled as GLSL 3.30 on the desktop and as
// GLSL ES 3.00, which wants its float precision named, in the browser.
#if PLATFORM_GLES
const char* VERSION = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
const char* VERSION = "#version 330 core\n";
#endif

// Positions: pre-transformed vertices are (x, y) in target pixels with depth
// 0..1 and rhw = 1/w; others go through world * view * projection. Depth
// 0..1 is mapped onto OpenGL's -1..1. Lighting happens in world space, per
// vertex: emissive + ambient * (global + sum of light ambients) + material
// diffuse * sum of light diffuses * N.L, each light weighted by its
// attenuation and spot factor. LIGHTS adds the enabled lights one by one,
// each with its type fixed, so only the code of the lights in use runs.
// Vertex colours arrive as the bytes of a D3DCOLOR, blue first.
const char* VERTEX_SOURCE = R"(
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_diffuseBgra;
layout(location = 3) in vec2 a_texcoord;

out vec4 v_diffuse;
#if SPECULAR
out vec3 v_specular;
#endif
out vec2 v_texcoord;

vec4 vertexDiffuse() { return a_diffuseBgra.bgra; }

#if PRETRANSFORMED
uniform vec2 u_targetSize;

void main() {
    v_texcoord = a_texcoord;
    v_diffuse = vertexDiffuse();
    float w = 1.0 / a_position.w;
    vec2 ndc = vec2(a_position.x / u_targetSize.x * 2.0 - 1.0, 1.0 - a_position.y / u_targetSize.y * 2.0);
    gl_Position = vec4(ndc * w, (a_position.z * 2.0 - 1.0) * w, w);
}
#else
uniform mat4 u_worldViewProj;

#if LIGHTING
uniform mat4 u_world;
uniform mat3 u_normalMatrix;
uniform vec3 u_eye;
uniform vec4 u_globalAmbient;
uniform vec4 u_matDiffuse;
uniform vec4 u_matAmbient;
uniform vec4 u_matSpecular;
uniform vec4 u_matEmissive;
uniform float u_matPower;
uniform vec4 u_lightDiffuse[8];
uniform vec4 u_lightAmbient[8];
uniform vec4 u_lightSpecular[8];
uniform vec3 u_lightPosition[8];
uniform vec3 u_lightDirection[8];
uniform vec4 u_lightAttenuation[8];
uniform vec3 u_lightSpot[8];

const int LIGHT_POINT = 1;
const int LIGHT_SPOT = 2;

void addLight(int type, int i, vec3 position, vec3 normal, inout vec3 ambientSum, inout vec3 diffuseSum,
              inout vec3 specularSum) {
    vec3 toLight = -u_lightDirection[i];
    float weight = 1.0;
    if (type == LIGHT_POINT || type == LIGHT_SPOT) {
        vec3 offset = u_lightPosition[i] - position;
        float distance = length(offset);
        vec4 att = u_lightAttenuation[i];
        if (distance > att.w) return;
        toLight = distance > 0.0 ? offset / distance : vec3(0.0);
        weight = 1.0 / (att.x + att.y * distance + att.z * distance * distance);
        if (type == LIGHT_SPOT) {
            vec3 spot = u_lightSpot[i];
            float rho = dot(-toLight, u_lightDirection[i]);
            if (rho <= spot.y) return;
            if (rho < spot.x) weight *= pow((rho - spot.y) / (spot.x - spot.y), spot.z);
        }
    }
    ambientSum += weight * u_lightAmbient[i].rgb;
    float nDotL = max(dot(normal, toLight), 0.0);
    diffuseSum += weight * nDotL * u_lightDiffuse[i].rgb;
#if SPECULAR
    if (nDotL > 0.0) {
        vec3 halfway = normalize(normalize(u_eye - position) + toLight);
        specularSum += weight * pow(max(dot(normal, halfway), 0.0), u_matPower) * u_lightSpecular[i].rgb;
    }
#endif
}

#define ADD_LIGHT(type, i) addLight(type, i, position, normal, ambientSum, diffuseSum, specularSum);

void light(vec3 position, vec3 normal) {
#if DIFFUSE_FROM_VERTEX
    vec4 matDiffuse = vertexDiffuse();
#else
    vec4 matDiffuse = u_matDiffuse;
#endif
    vec3 ambientSum = u_globalAmbient.rgb;
    vec3 diffuseSum = vec3(0.0);
    vec3 specularSum = vec3(0.0);
    LIGHTS
    vec3 color = u_matEmissive.rgb + ambientSum * u_matAmbient.rgb + diffuseSum * matDiffuse.rgb;
    v_diffuse = clamp(vec4(color, matDiffuse.a), 0.0, 1.0);
#if SPECULAR
    v_specular = clamp(specularSum * u_matSpecular.rgb, 0.0, 1.0);
#endif
}
#endif

void main() {
    v_texcoord = a_texcoord;
    vec4 clip = u_worldViewProj * vec4(a_position.xyz, 1.0);
    gl_Position = vec4(clip.xy, clip.z * 2.0 - clip.w, clip.w);
#if LIGHTING
    vec3 position = (u_world * vec4(a_position.xyz, 1.0)).xyz;
    light(position, u_normalMatrix * a_normal);
#else
    v_diffuse = vertexDiffuse();
#endif
}
#endif
)";

// Texture stage 0: COLOROP and ALPHAOP of DISABLE, SELECTARG1, SELECTARG2
// or MODULATE over TEXTURE and DIFFUSE (CURRENT is the diffuse colour at
// stage 0). Without a texture the stage passes the plain vertex colour
// on, as MODULATE with an opaque white texel would. Then the alpha test against
// ALPHAREF (0..255) with ALPHA_FUNC, and the specular colour is added.
const char* FRAGMENT_SOURCE = R"(
in vec4 v_diffuse;
#if SPECULAR
in vec3 v_specular;
#endif
in vec2 v_texcoord;

// Unset, as every uniform after linking, the sampler reads texture unit 0.
uniform sampler2D u_texture;
uniform float u_alphaRef;

out vec4 fragColor;

const int TOP_SELECTARG1 = 2;
const int TOP_SELECTARG2 = 3;
const int TOP_MODULATE = 4;

vec4 combine(int op, vec4 a, vec4 b) {
    if (op == TOP_SELECTARG1) return a;
    if (op == TOP_SELECTARG2) return b;
    if (op == TOP_MODULATE) return a * b;
    return v_diffuse;
}

bool passes(int func, float alpha) {
    float value = floor(alpha * 255.0 + 0.5);
    if (func == 1) return false;
    if (func == 2) return value < u_alphaRef;
    if (func == 3) return value == u_alphaRef;
    if (func == 4) return value <= u_alphaRef;
    if (func == 5) return value > u_alphaRef;
    if (func == 6) return value != u_alphaRef;
    return value >= u_alphaRef;
}

void main() {
    vec4 stageOut = v_diffuse;
#if TEXTURE
    vec4 texel = texture(u_texture, v_texcoord);
    stageOut = vec4(combine(COLOR_OP, COLOR_ARG1, COLOR_ARG2).rgb, combine(ALPHA_OP, ALPHA_ARG1, ALPHA_ARG2).a);
#endif
#if ALPHA_FUNC
    if (!passes(ALPHA_FUNC, stageOut.a)) discard;
#endif
#if SPECULAR
    fragColor = vec4(min(stageOut.rgb + v_specular, vec3(1.0)), stageOut.a);
#else
    fragColor = stageOut;
#endif
}
)";

// The info log of a shader or a program.
template <typename GetValue, typename GetLog>
std::string InfoLog(GLuint object, GetValue getValue, GetLog getLog) {
    GLint length = 0;
    getValue(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<GLchar> log(static_cast<size_t>(length) + 1, '\0');
    getLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum type, const std::string& defines, const char* body, std::string* error) {
    const char* sources[3] = {VERSION, defines.c_str(), body};
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 3, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    *error += (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
              InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

bool DeviceShader::Create(const std::string& defines, std::string* error) {
    error->clear();
    GLuint vertex = Compile(GL_VERTEX_SHADER, defines, VERTEX_SOURCE, error);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, defines, FRAGMENT_SOURCE, error);
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    if (program) glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (program) *error = "link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
        Destroy();
        return false;
    }
    FindUniforms();
    stale = ~0u;
    return true;
}

void DeviceShader::FindUniforms() {
    targetSize = glGetUniformLocation(program, "u_targetSize");
    worldViewProj = glGetUniformLocation(program, "u_worldViewProj");
    world = glGetUniformLocation(program, "u_world");
    normalMatrix = glGetUniformLocation(program, "u_normalMatrix");
    eye = glGetUniformLocation(program, "u_eye");
    globalAmbient = glGetUniformLocation(program, "u_globalAmbient");
    matDiffuse = glGetUniformLocation(program, "u_matDiffuse");
    matAmbient = glGetUniformLocation(program, "u_matAmbient");
    matSpecular = glGetUniformLocation(program, "u_matSpecular");
    matEmissive = glGetUniformLocation(program, "u_matEmissive");
    matPower = glGetUniformLocation(program, "u_matPower");
    lightDiffuse = glGetUniformLocation(program, "u_lightDiffuse");
    lightAmbient = glGetUniformLocation(program, "u_lightAmbient");
    lightSpecular = glGetUniformLocation(program, "u_lightSpecular");
    lightPosition = glGetUniformLocation(program, "u_lightPosition");
    lightDirection = glGetUniformLocation(program, "u_lightDirection");
    lightAttenuation = glGetUniformLocation(program, "u_lightAttenuation");
    lightSpot = glGetUniformLocation(program, "u_lightSpot");
    alphaRef = glGetUniformLocation(program, "u_alphaRef");
}

// Clearing program makes a second call harmless. The uniform locations keep their old values until
// the next Create.
void DeviceShader::Destroy() {
    if (program) glDeleteProgram(program);
    program = 0;
}
