/*
 * Draws the scene in two passes: depth from the sun into a shadow texture, then lit, fogged colour
 * from the camera into the default framebuffer. The constructor compiles the shaders and uploads
 * one vertex buffer per mesh kind, so a GL context must be current by then, and again in the
 * destructor. In draw, refresh renews the cached component pointers if the scene's structure
 * changed, collect turns the renderers into items_ with fresh matrices, and drawItems goes through
 * that same list once for each pass.
 */
#include "platform/window/SceneRenderer.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/window/Meshes.h"

namespace parkade::render {

namespace {

constexpr int kShadowSize = 2048;

// Normals go through the inverse transpose of the model matrix, since a non-uniform scale would
// otherwise tilt slanted ones, such as a cone's, off their surface.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel, uViewProj, uLightViewProj;
out vec3 vNormal; out vec3 vWorld; out vec4 vLight;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(transpose(inverse(uModel))) * aNormal;
    vLight = uLightViewProj * world;
    gl_Position = uViewProj * world;
})";

// The light direction points away from the sun, hence the minus in the diffuse term. Shadow
// averages nine depth comparisons, so an edge can be partly lit: 3 blocked of 9 leave 6 / 9 =
// 0.67. The 0.0015 bias keeps a surface from shadowing itself through depth rounding, and points
// outside the map count as lit. Fog runs from 60 to 200 units from the eye and is half strength at
// 130.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal; in vec3 vWorld; in vec4 vLight;
uniform vec4 uColour; uniform vec3 uLightDir; uniform vec3 uEye; uniform sampler2D uShadow;
out vec4 fragColour;
float shadow() {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
    float lit = 0.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadow, 0));
    for (int x = -1; x <= 1; ++x) for (int y = -1; y <= 1; ++y)
        lit += p.z - 0.0015 > texture(uShadow, p.xy + vec2(x, y) * texel).r ? 0.0 : 1.0;
    return lit / 9.0;
}
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0) * shadow();
    vec3 colour = uColour.rgb * (0.35 + 0.65 * diffuse);
    float fog = clamp((length(vWorld - uEye) - 60.0) / 140.0, 0.0, 1.0);
    fragColour = vec4(mix(colour, vec3(0.72, 0.80, 0.88), fog), uColour.a);
})";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel, uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); })";

const char* kDepthFragment = R"(#version 330 core
void main() {})";

unsigned compile(GLenum type, const char* source) {
    const unsigned s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader: ") + log);
    }
    return s;
}

unsigned link(const char* vs, const char* fs) {
    const unsigned p = glCreateProgram();
    const unsigned v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    return p;
}

}  // namespace

SceneRenderer::SceneRenderer() {
    litProgram_ = link(kLitVertex, kLitFragment);
    depthProgram_ = link(kDepthVertex, kDepthFragment);
    for (MeshKind kind :
         {MeshKind::Box, MeshKind::Cylinder, MeshKind::Cone, MeshKind::Plane, MeshKind::Drum,
          MeshKind::CarBody, MeshKind::Wheel, MeshKind::ParkingBay}) {
        const auto vertices = buildMesh(kind);
        Mesh m;
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        // The vertex array has to be bound first: it records the attribute layout and the buffer
        // bound at each glVertexAttribPointer call, so drawItems need only bind the array.
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(sizeof(Vec3)));
        m.count = static_cast<int>(vertices.size());
        meshes_[kind] = m;
    }
    glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    // Unfiltered, since the shader compares single depths and does its own averaging.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // There is no colour attachment, so drawing and reading colour are switched off to keep the
    // framebuffer complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

SceneRenderer::~SceneRenderer() {
    for (auto& [_, m] : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTex_);
    glDeleteProgram(litProgram_);
    glDeleteProgram(depthProgram_);
}

// The lists hold raw pointers between frames, so they stay valid only as long as watch_ reports a
// change before collect uses them. Camera's enabled flag is not looked at here but in draw, on
// each frame.
void SceneRenderer::refresh(Engine& engine) {
    // The level scene holds 18k objects: walk them only when something was created, destroyed
    // or switched, not on every frame.
    if (!watch_.changed(engine)) return;
    renderers_.clear();
    cameras_.clear();
    suns_.clear();
    for (SceneObject* o : engine.objects()) {
        if (!o->activeInHierarchy()) continue;
        if (auto* r = o->get<Renderer>()) renderers_.push_back(r);
        if (auto* c = o->get<Camera>()) cameras_.push_back(c);
        if (auto* sun = o->get<SunLight>()) suns_.push_back(sun);
    }
}

void SceneRenderer::collect() {
    items_.clear();
    for (const Renderer* r : renderers_) {
        const SceneObject& o = r->object();
        // Reads right to left: scale the unit mesh, rotate it, then move it into place. Scaling
        // after the rotation would skew turned objects.
        glm::mat4 model =
            glm::translate(glm::mat4(1.f), o.position()) * glm::mat4_cast(o.rotation());
        model = glm::scale(model, r->size);
        items_.push_back({model, r->colour, r->mesh});
    }
}

// colours is false for the depth pass, whose shader has no uColour. A mesh kind that the
// constructor did not build makes meshes_.at throw.
void SceneRenderer::drawItems(unsigned program, const glm::mat4& viewProj, bool colours) {
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE,
                       glm::value_ptr(viewProj));
    const int modelLoc = glGetUniformLocation(program, "uModel");
    const int colourLoc = colours ? glGetUniformLocation(program, "uColour") : -1;
    for (const Item& item : items_) {
        const Mesh& m = meshes_.at(item.mesh);
        glUniformMatrix4fv(modelLoc, 1, GL_FALSE, glm::value_ptr(item.model));
        if (colours) glUniform4fv(colourLoc, 1, glm::value_ptr(item.colour));
        glBindVertexArray(m.vao);
        glDrawArrays(GL_TRIANGLES, 0, m.count);
    }
}

void SceneRenderer::draw(Engine& engine, int width, int height) {
    // The same colour as the shader's fog, so far objects fade into the background.
    glClearColor(0.72f, 0.80f, 0.88f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    refresh(engine);
    const Camera* camera = nullptr;
    for (const Camera* c : cameras_)
        if (c->enabled) {
            camera = c;
            break;
        }
    if (!camera) return;
    collect();

    const SceneObject& eye = camera->object();
    const Vec3 pos = eye.position();
    const Vec3 fwd = eye.forward();
    // The world turns +z towards +x with positive yaw, so +x is the viewer's right: mirror x.
    const glm::mat4 mirror = glm::scale(glm::mat4(1.f), Vec3(-1, 1, 1));
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
    glm::mat4 proj =
        camera->orthographic
            ? glm::ortho(-camera->orthographicSize * aspect, camera->orthographicSize * aspect,
                         -camera->orthographicSize, camera->orthographicSize, 0.1f, 500.f)
            : glm::perspective(glm::radians(camera->fieldOfView), aspect, 0.1f, 500.f);
    // The mirror comes last, on clip coordinates, so it flips the picture and leaves world
    // positions, light and fog alone.
    const glm::mat4 viewProj = mirror * proj * glm::lookAt(pos, pos + fwd, Vec3(0, 1, 0));

    // Shadows from a sun high in the south-west, covering 60 m around the point looked at.
    Vec3 lightDir = glm::normalize(Vec3(0.35f, -1.0f, 0.25f));
    if (!suns_.empty()) {
        const Vec3 d = suns_.front()->towards - suns_.front()->object().position();
        // A sun standing on its own target has no direction to normalise, so the default stays.
        if (glm::dot(d, d) > 1e-6f) lightDir = glm::normalize(d);
    }
    const Vec3 focus = pos + fwd * 15.f;
    // The eye sits 100 units back along the light ray and the depth range is 1 to 200, so the
    // focus falls near the middle. Up is +z because the light may point straight down, where +y
    // would be parallel to it.
    const glm::mat4 lightViewProj = glm::ortho(-60.f, 60.f, -60.f, 60.f, 1.f, 200.f) *
                                    glm::lookAt(focus - lightDir * 100.f, focus, Vec3(0, 0, 1));

    glEnable(GL_DEPTH_TEST);
    // The mirror in viewProj reverses the winding on screen, so culling back faces would drop the
    // sides that face the camera.
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawItems(depthProgram_, lightViewProj, false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);

    glUseProgram(litProgram_);
    glUniformMatrix4fv(glGetUniformLocation(litProgram_, "uLightViewProj"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProj));
    glUniform3fv(glGetUniformLocation(litProgram_, "uLightDir"), 1, glm::value_ptr(lightDir));
    glUniform3fv(glGetUniformLocation(litProgram_, "uEye"), 1, glm::value_ptr(pos));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glUniform1i(glGetUniformLocation(litProgram_, "uShadow"), 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawItems(litProgram_, viewProj, true);
    glBindVertexArray(0);
}

}  // namespace parkade::render
