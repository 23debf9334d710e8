#include "platform/render/ShaderSources.h"

namespace parkade::render {

namespace {

// A vertex's position and its instance's model matrix, where the scene renderer's vertex
// arrays put them: the inputs the lit and the depth programs share.
const char* kPlacedVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;)";

// Instanced: per vertex position, normal, colour and (tint, glow); per instance the model
// matrix, the material colour and (glow, surface, -, -). A vertex's colour is replaced by the
// material colour as far as its tint says (the paint of a car body, not its glass).
const std::string kLitVertex = std::string(kPlacedVertex) + R"(
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColour;
layout(location = 3) in vec2 aTintGlow;
layout(location = 8) in vec4 iColour;
layout(location = 9) in vec4 iParams;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uLightDir;
uniform vec3 uEye;
out vec3 vColour;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLight;
out float vAlpha;
out float vGlow;
flat out vec4 vDetail;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    mat3 m = mat3(model);
    // The inverse transpose of rotation times scale, without an inverse per vertex.
    vec3 n = m * (aNormal / vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])));
    vNormal = normalize(n);
    vWorld = world.xyz;
    vColour = mix(aColour, iColour.rgb, aTintGlow.x);
    // Lamps the Renderer switches: tail lamps (-1) brighten on the brake, reversing lamps (-2)
    // light white. Off, both are dimmed, so a glance at the car's back tells which.
    float glow = aTintGlow.y;
    if (glow < -1.5) {
        glow = iParams.w;
        vColour = mix(vColour * 0.6, vec3(1.0), iParams.w);
    } else if (glow < -0.5) {
        glow = 0.2 + 0.8 * iParams.z;
        vColour = mix(vColour * 0.7, vec3(1.0, 0.16, 0.10), iParams.z);
    }
    vGlow = max(glow, iParams.x);
    vAlpha = iColour.a;
    // Which channel of the detail texture shades this surface, and at what scale.
    int surface = int(iParams.y + 0.5);
    vDetail = surface == 1 ? vec4(1.0, 0.0, 0.0, 0.23)
            : surface == 2 ? vec4(0.0, 0.0, 1.0, 0.11)
            : surface == 3 ? vec4(0.0, 1.0, 0.0, 0.14)
                           : vec4(0.0);
#ifdef VERTEX_LIGHTING
    float diffuse = max(dot(vNormal, -uLightDir), 0.0);
    float sky = 0.5 + 0.5 * vNormal.y;
    vColour = vColour * (0.42 + 0.18 * sky + 0.55 * diffuse) * (1.0 - vGlow) + vColour * vGlow * 1.4;
#endif
#ifdef SHADOWS
    vLight = uLightViewProj * world;
#else
    vLight = vec4(0.0);
#endif
    gl_Position = uViewProj * world;
})";

const char* kLitFragment = R"(
in vec3 vColour;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLight;
in float vAlpha;
in float vGlow;
flat in vec4 vDetail;
uniform vec3 uLightDir;
uniform vec3 uEye;
uniform vec3 uFogColour;
uniform float uTime;
uniform sampler2D uDetail;
#ifdef SHADOWS
uniform highp sampler2DShadow uShadow;
#endif
out vec4 fragColour;
// Asphalt grain, water ripples and grass are channels of one generated texture: one fetch,
// no branches (a software rasteriser runs both sides of a branch).
float detail() {
    vec2 uv = vWorld.xz * vDetail.w + vec2(uTime * 0.045, uTime * 0.031) * vDetail.y;
    return 1.0 + dot(texture(uDetail, uv).rgb - 0.5, vDetail.xyz) * 0.38;
}
#ifdef SHADOWS
float shadow() {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
    p.z -= 0.0012;
#ifdef SOFT_SHADOWS
    vec2 texel = 1.0 / vec2(textureSize(uShadow, 0));
    float lit = texture(uShadow, vec3(p.xy + vec2(-0.5, -0.5) * texel, p.z)) +
                texture(uShadow, vec3(p.xy + vec2(0.5, -0.5) * texel, p.z)) +
                texture(uShadow, vec3(p.xy + vec2(-0.5, 0.5) * texel, p.z)) +
                texture(uShadow, vec3(p.xy + vec2(0.5, 0.5) * texel, p.z));
    return lit * 0.25;
#else
    return texture(uShadow, p);
#endif
}
#endif
void main() {
#ifdef NO_DETAIL
    // Low quality: flat colours, the texture fetch is a fifth of a software frame.
    float d = 1.0;
#else
    float d = detail();
#endif
#ifdef VERTEX_LIGHTING
    vec3 colour = vColour * d;
#else
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
#ifdef SHADOWS
    if (diffuse > 0.0) diffuse *= shadow();
#endif
    float sky = 0.5 + 0.5 * n.y;
    vec3 base = vColour * d;
    vec3 colour = base * (0.42 + 0.18 * sky + 0.55 * diffuse) * (1.0 - vGlow) + base * vGlow * 1.4;
#ifdef GLINT
    // A little sun glint on paint and glass.
    vec3 toEye = normalize(uEye - vWorld);
    float glint = pow(max(dot(reflect(uLightDir, n), toEye), 0.0), 24.0);
    colour += vec3(0.25) * glint * (vDetail.w == 0.0 ? 1.0 : 0.2) * diffuse;
#endif
#endif
    float fog = clamp((length(vWorld - uEye) - 70.0) / 150.0, 0.0, 1.0);
    fragColour = vec4(mix(colour, uFogColour, fog), vAlpha);
})";

const std::string kDepthVertex = std::string(kPlacedVertex) + R"(
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0); })";

const char* kDepthFragment = R"(
out vec4 fragColour;
void main() { fragColour = vec4(1.0); })";

// A triangle over the whole screen at the far plane; each corner carries the world point it
// shows, so the view ray is exact after interpolation.
const char* kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec3 vFar;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(corner, 1.0, 1.0);
    vFar = far.xyz / far.w;
    gl_Position = vec4(corner, 1.0, 1.0);
})";

// The sky's colour towards `dir`, the sun aside: the horizon's haze up to the zenith's blue.
const char* kSkyGradient = R"(
vec3 skyGradient(vec3 dir, vec3 fogColour) {
    return mix(fogColour, vec3(0.25, 0.52, 0.90), pow(clamp(dir.y, 0.0, 1.0), 0.55));
})";

const std::string kSkyFragment = std::string(kSkyGradient) + R"(
in vec3 vFar;
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uFogColour;
out vec4 fragColour;
void main() {
    vec3 dir = normalize(vFar - uEye);
    vec3 colour = skyGradient(dir, uFogColour);
    float sun = max(dot(dir, uSunDir), 0.0);
    colour += vec3(1.0, 0.92, 0.70) * (pow(sun, 900.0) * 2.0 + pow(sun, 12.0) * 0.25);
    fragColour = vec4(colour, 1.0);
})";

// Low quality's sky: coloured per vertex on a grid over the screen (the sun's glow, not its
// disc), so its pixels cost an interpolation and no more.
constexpr int kPlainSkyColumns = 16, kPlainSkyRows = 12;
const std::string kPlainSkyVertex = std::string(kSkyGradient) + R"(
uniform mat4 uInverseViewProj;
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uFogColour;
out vec3 vColour;
const int kColumns = )" + std::to_string(kPlainSkyColumns) +
                                    R"(;
const int kRows = )" + std::to_string(kPlainSkyRows) +
                                    R"(;
void main() {
    int cell = gl_VertexID / 6;
    int k = gl_VertexID - cell * 6;
    // Two triangles a cell.
    ivec2 corners[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1),
                                ivec2(0, 1));
    ivec2 at = ivec2(cell - (cell / kColumns) * kColumns, cell / kColumns) + corners[k];
    vec2 corner = vec2(at) / vec2(float(kColumns), float(kRows)) * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(corner, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    float sun = max(dot(dir, uSunDir), 0.0);
    vColour = skyGradient(dir, uFogColour) + vec3(1.0, 0.92, 0.70) * pow(sun, 12.0) * 0.25;
    gl_Position = vec4(corner, 1.0, 1.0);
})";

const char* kPlainSkyFragment = R"(
in vec3 vColour;
out vec4 fragColour;
void main() { fragColour = vec4(vColour, 1.0); })";

// Stretches the scene drawn at a reduced size over the window.
const char* kPresentVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
})";

const char* kPresentFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColour;
void main() { fragColour = texture(uScene, vUv); })";

// Shows each pixel of the scene drawn at 1/n of the window as n x n, sampled nearest: exact, and
// on the browser's software GPU much cheaper than a framebuffer blit (or an integer divide per
// pixel). `uExtent` is the share of the scene's texture the window covers.
const char* kPresentWholeVertex = R"(
uniform vec2 uExtent;
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner * uExtent;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
})";

}  // namespace

std::string shaderPrologue(GlslDialect dialect) {
    if (dialect == GlslDialect::Es300)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

std::string shaderStage(GlslDialect dialect, const std::string& defines, const char* body) {
    return shaderPrologue(dialect) + defines + body;
}

ShaderProgramSource litProgram(int quality) {
    switch (quality) {
        case 0:
            return {"lit-low", "#define VERTEX_LIGHTING\n#define NO_DETAIL\n", kLitVertex.c_str(),
                    kLitFragment};
        case 1:
            return {"lit-medium", "#define SHADOWS\n", kLitVertex.c_str(), kLitFragment};
        default:
            return {"lit-high", "#define SHADOWS\n#define SOFT_SHADOWS\n#define GLINT\n",
                    kLitVertex.c_str(), kLitFragment};
    }
}

ShaderProgramSource litPlainProgram(int quality) {
    ShaderProgramSource source = litProgram(quality);
    if (quality == 0) return source;
    source.name += "-plain";
    source.defines += "#define NO_DETAIL\n";
    return source;
}

ShaderProgramSource litLowSurfaceProgram() {
    return {"lit-low-surface", "#define VERTEX_LIGHTING\n", kLitVertex.c_str(), kLitFragment};
}

ShaderProgramSource depthProgram() {
    return {"depth", "", kDepthVertex.c_str(), kDepthFragment};
}

ShaderProgramSource skyProgram(bool plain) {
    return plain ? ShaderProgramSource{"sky-low", "", kPlainSkyVertex.c_str(), kPlainSkyFragment}
                 : ShaderProgramSource{"sky", "", kSkyVertex, kSkyFragment.c_str()};
}

int plainSkyVertexCount() {
    return kPlainSkyColumns * kPlainSkyRows * 6;
}

ShaderProgramSource presentProgram() {
    return {"present", "", kPresentVertex, kPresentFragment};
}

ShaderProgramSource presentWholeProgram() {
    return {"present-whole", "", kPresentWholeVertex, kPresentFragment};
}

std::vector<ShaderProgramSource> allShaderPrograms() {
    return {litProgram(0),      litProgram(1),          litProgram(2),        litPlainProgram(1),
            litPlainProgram(2), litLowSurfaceProgram(), depthProgram(),       skyProgram(false),
            skyProgram(true),   presentProgram(),       presentWholeProgram()};
}

}  // namespace parkade::render
