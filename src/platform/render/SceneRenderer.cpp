#include "platform/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/DetailTexture.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlRendererName.h"
#include "platform/render/GlslVersion.h"
#include "platform/render/QualityChoice.h"
#include "platform/render/ShadowView.h"
#include "platform/store/SavedState.h"

namespace parkade::render {

namespace {

const glm::vec3 kHorizon{0.80f, 0.87f, 0.94f};
constexpr int kDetailSize = 256;
constexpr float kFogEnd = 220.f;      // from the eye: where the lit shader's fog is complete
constexpr float kLargeRadius = 25.f;  // drawn after the rest, so they are mostly hidden

// Showing a scene drawn at 1/n of the window as n x n pixels: a nearest blit is the cheapest on
// the desktop's software rasteriser; the browser's (ANGLE over SwiftShader) takes twice as long
// as drawing a triangle that fetches each texel.
#ifdef __EMSCRIPTEN__
constexpr bool kBlitWholeScale = false;
#else
constexpr bool kBlitWholeScale = true;
#endif

enum Pass { kStillCasters, kMovingCasters, kPad, kOpaque, kLarge, kTransparent };

// The lot's asphalt goes first: it hides whatever lies below it (a rooftop's street) from the
// depth test. Other large surfaces (grass, pavements) go after the rest, mostly hidden by then.
Pass passOf(bool blended, const glm::vec4& colour, float radius, Surface surface) {
    if (colour.a < 0.999f || blended) return kTransparent;
    if (radius <= kLargeRadius) return kOpaque;
    return surface == Surface::Asphalt ? kPad : kLarge;
}

// Where the sky draws the sun: the light's bearing, but no higher than the cameras look, so a
// low view catches it over the rooftops; shadows keep the light's own height.
Vec3 skySun(const Vec3& lightDir) {
    constexpr float kHighest = 0.24f;  // radians, about 14 degrees
    const Vec3 toSun = -lightDir;
    const float flat = std::sqrt(toSun.x * toSun.x + toSun.z * toSun.z);
    if (flat < 1e-4f) return toSun;
    const float height = std::min(std::asin(std::clamp(toSun.y, -1.f, 1.f)), kHighest);
    return {toSun.x / flat * std::cos(height), std::sin(height), toSun.z / flat * std::cos(height)};
}

// The bound 2D texture: filtered linearly, its edge texels repeated outside it.
void filterLinearClamped() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

int uniform(unsigned program, const char* name) {
    return glGetUniformLocation(program, name);
}

// A depth texture of `size` squared compared in the sampler, with a framebuffer drawing into it.
void makeShadowTarget(int size, unsigned& fbo, unsigned& tex) {
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Compared in the sampler: linear filtering gives a 2 x 2 soft edge for free.
    filterLinearClamped();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

SceneRenderer::SceneRenderer(const MeshSet& meshes) {
    for (int q = 0; q < 3; ++q) {
        litPrograms_[q] = buildProgram(litProgram(q), kGlslDialect);
        litPlainPrograms_[q] =
            q == 0 ? litPrograms_[0] : buildProgram(litPlainProgram(q), kGlslDialect);
    }
    lowSurfaceProgram_ = buildProgram(litLowSurfaceProgram(), kGlslDialect);
    depthProgram_ = buildProgram(render::depthProgram(), kGlslDialect);
    skyProgram_ = buildProgram(render::skyProgram(), kGlslDialect);
    plainSkyProgram_ = buildProgram(render::skyProgram(true), kGlslDialect);
    presentProgram_ = buildProgram(render::presentProgram(), kGlslDialect);
    presentWholeProgram_ = buildProgram(render::presentWholeProgram(), kGlslDialect);
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &instanceVbo_);
    // With no meshes handed over, Renderers draw nothing.
    MeshSet fallback;
    if (meshes.empty()) fallback.push_back(MeshData{});
    for (const MeshData& data : meshes.empty() ? fallback : meshes) {
        const std::vector<MeshVertex>& vertices = data.vertices;
        Mesh m;
        m.castsShadow = data.castsShadow;
        m.blended = data.blended;
        m.onlyWithoutShadowMap = data.onlyWithoutShadowMap;
        for (const MeshVertex& v : vertices) m.radius = std::max(m.radius, glm::length(v.position));
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        auto attribute = [](unsigned at, int n, std::size_t offset) {
            glEnableVertexAttribArray(at);
            glVertexAttribPointer(at, n, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                  reinterpret_cast<void*>(offset));
        };
        attribute(0, 3, offsetof(MeshVertex, position));
        attribute(1, 3, offsetof(MeshVertex, normal));
        attribute(2, 3, offsetof(MeshVertex, colour));
        attribute(3, 2, offsetof(MeshVertex, tintGlow));
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        for (unsigned at = 4; at < 10; ++at) {
            glEnableVertexAttribArray(at);
            glVertexAttribDivisor(at, 1);
        }
        m.count = static_cast<int>(vertices.size());
        meshes_.push_back(m);
    }
    glBindVertexArray(0);

    const auto pixels = detailTexturePixels(kDetailSize);
    glGenTextures(1, &detailTex_);
    glBindTexture(GL_TEXTURE_2D, detailTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kDetailSize, kDetailSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    defaultQuality_ = defaultQualityFor(glRendererName());
    // The render bench's baseline: every caster drawn on every frame, as before the map of
    // still casters was kept.
    const char* keep = std::getenv("PARKADE_KEEP_STILL_SHADOWS");
    keepStillShadows_ = !keep || std::string(keep) != "0";
}

SceneRenderer::~SceneRenderer() {
    for (auto& m : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteVertexArrays(1, &m.vao);
    }
    resizeShadowMap(0);
    resizeSceneTarget(0, 0);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteTextures(1, &detailTex_);
    for (unsigned p : litPrograms_) glDeleteProgram(p);
    for (int q = 1; q < 3; ++q) glDeleteProgram(litPlainPrograms_[q]);
    glDeleteProgram(lowSurfaceProgram_);
    glDeleteProgram(depthProgram_);
    glDeleteProgram(skyProgram_);
    glDeleteProgram(plainSkyProgram_);
    glDeleteProgram(presentProgram_);
    glDeleteProgram(presentWholeProgram_);
}

void SceneRenderer::resizeShadowMap(int size) {
    if (size == shadowSize_) return;
    for (unsigned* fbo : {&shadowFbo_, &stillFbo_})
        if (*fbo) glDeleteFramebuffers(1, fbo);
    for (unsigned* tex : {&shadowTex_, &stillTex_})
        if (*tex) glDeleteTextures(1, tex);
    shadowFbo_ = shadowTex_ = stillFbo_ = stillTex_ = 0;
    shadowSize_ = size;
    stillCasters_.reset(renderers_.size());
    if (size == 0) return;
    makeShadowTarget(size, shadowFbo_, shadowTex_);
    makeShadowTarget(size, stillFbo_, stillTex_);
}

void SceneRenderer::resizeSceneTarget(int width, int height) {
    if (width == sceneWidth_ && height == sceneHeight_) return;
    if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
    if (sceneColour_) glDeleteTextures(1, &sceneColour_);
    if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
    sceneFbo_ = sceneColour_ = sceneDepth_ = 0;
    sceneWidth_ = width;
    sceneHeight_ = height;
    if (width == 0 || height == 0) return;
    glGenTextures(1, &sceneColour_);
    glBindTexture(GL_TEXTURE_2D, sceneColour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    filterLinearClamped();
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::refresh(Engine& engine) {
    // The level scene holds 18k objects: walk them only when something was created, destroyed
    // or switched, not on every frame.
    if (!watch_.changed(engine)) return;
    renderers_.clear();
    // Indices into the list change with it.
    stillCasters_.reset(0);
    cameras_.clear();
    suns_.clear();
    for (SceneObject* o : engine.activeObjects()) {
        if (o->hiddenFromListings) continue;
        if (auto* r = o->get<Renderer>()) renderers_.push_back(r);
        if (auto* c = o->get<Camera>()) cameras_.push_back(c);
        if (auto* sun = o->get<SunLight>()) suns_.push_back(sun);
    }
}

void SceneRenderer::pickQuality(Engine& engine) {
    SavedState* store = engine.platform().store;
    if (store && !store->hasKey(kGraphicsQualityKey))
        store->setInt(kGraphicsQualityKey, static_cast<int>(defaultQuality_));
    const int q = store ? store->getInt(kGraphicsQualityKey) : static_cast<int>(defaultQuality_);
    quality_ = static_cast<GraphicsQualityLevel>(std::clamp(q, 0, 2));
    resizeShadowMap(shadowMapSize(quality_));
}

void SceneRenderer::collect() {
    items_.clear();
    const bool blobs = shadowSize_ == 0;
    for (std::size_t index = 0; index < renderers_.size(); ++index) {
        const Renderer* r = renderers_[index];
        const std::uint16_t mesh = r->mesh.index < meshes_.size() ? r->mesh.index : 0;
        if (meshes_[mesh].onlyWithoutShadowMap && !blobs) continue;
        const SceneObject& o = r->object();
        const Vec3 at = o.drawnPosition();
        glm::mat4 model = glm::translate(glm::mat4(1.f), at) * glm::mat4_cast(o.drawnRotation());
        model = glm::scale(model, r->size);
        const float radius =
            meshes_[mesh].radius *
            std::max({std::abs(r->size.x), std::abs(r->size.y), std::abs(r->size.z)});
        const Mesh& m = meshes_[mesh];
        const bool casts = m.castsShadow && r->glow < 0.5f &&  // lights cast none
                           passOf(m.blended, r->colour, radius, r->surface) == kOpaque;
        const bool still = blobs || (stillCasters_.still(index, model, casts) && keepStillShadows_);
        items_.push_back(
            {{model, r->colour,
              glm::vec4(r->glow, static_cast<float>(r->surface), r->brakeLight, r->reverseLight)},
             at,
             radius,
             mesh,
             still && casts});
    }
}

void SceneRenderer::batch(const glm::mat4& viewProj, int pass, std::vector<Batch>& out) {
    // Every buffer here keeps its capacity from frame to frame: a frame allocates nothing.
    out.clear();
    const Frustum frustum(viewProj);
    picked_.clear();
    for (const Item& item : items_) {
        const Mesh& mesh = meshes_[item.mesh];
        const Pass p =
            passOf(mesh.blended, item.instance.colour, item.radius,
                   static_cast<Surface>(static_cast<int>(item.instance.params.y + 0.5f)));
        const bool casts = mesh.castsShadow && (p == kOpaque) &&
                           item.instance.params.x < 0.5f;  // lights cast none
        const bool wanted = pass == kStillCasters    ? casts && item.still
                            : pass == kMovingCasters ? casts && !item.still
                                                     : p == pass;
        if (wanted && frustum.mayContain(item.centre, item.radius)) picked_.push_back(&item);
    }
    // By mesh in id order, plain before detailed, each part in scene order: a counting sort.
    auto key = [](const Item& item) { return item.mesh * 2u + (detailed(item) ? 1u : 0u); };
    meshStarts_.assign(meshes_.size() * 2 + 1, 0);
    for (const Item* item : picked_) ++meshStarts_[key(*item) + 1u];
    for (std::size_t m = 1; m < meshStarts_.size(); ++m) meshStarts_[m] += meshStarts_[m - 1];
    byMesh_.resize(picked_.size());
    for (const Item* item : picked_) byMesh_[meshStarts_[key(*item)]++] = item;
    if (pass == kLarge) {
        // Nearest-sized first: the lot's pad hides most of the ground drawn after it.
        std::sort(byMesh_.begin(), byMesh_.end(),
                  [](const Item* a, const Item* b) { return a->radius < b->radius; });
        for (const Item* item : byMesh_) {
            out.push_back({item->mesh, static_cast<int>(instances_.size()), 1, detailed(*item)});
            instances_.push_back(item->instance);
        }
        return;
    }
    for (const Item* item : byMesh_) {
        if (out.empty() || out.back().mesh != item->mesh || out.back().detailed != detailed(*item))
            out.push_back({item->mesh, static_cast<int>(instances_.size()), 0, detailed(*item)});
        ++out.back().count;
        instances_.push_back(item->instance);
    }
}

void SceneRenderer::upload() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const std::size_t bytes = instances_.size() * sizeof(Instance);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max<std::size_t>(bytes * 2, 64 * sizeof(Instance));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    if (bytes)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

void SceneRenderer::drawBatches(const std::vector<Batch>& batches, const unsigned* programs) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    unsigned bound = 0;
    for (const Batch& b : batches) {
        if (programs && programs[b.detailed] != bound) {
            bound = programs[b.detailed];
            glUseProgram(bound);
        }
        const Mesh& m = meshes_.at(b.mesh);
        glBindVertexArray(m.vao);
        const std::size_t base = static_cast<std::size_t>(b.first) * sizeof(Instance);
        for (unsigned column = 0; column < 4; ++column)
            glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + column * sizeof(glm::vec4)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, colour)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, params)));
        glDrawArraysInstanced(GL_TRIANGLES, 0, m.count, b.count);
    }
}

void SceneRenderer::draw(Engine& engine, int windowWidth, int windowHeight) {
    refresh(engine);
    if (!warmedUp_) warmUp(windowWidth, windowHeight);
    pickQuality(engine);
    time_ = static_cast<float>(engine.time().realTime);
    const glm::ivec2 size = bindSceneTarget(windowWidth, windowHeight);
    drawScene(size.x, size.y);
    present(size.x, size.y, windowWidth, windowHeight);
}

glm::ivec2 SceneRenderer::bindSceneTarget(int windowWidth, int windowHeight) {
    // A software rasteriser pays per pixel: Low draws the scene at a whole fraction of the
    // window and shows each pixel n x n; the others stretch a reduced size with filtering.
    divisor_ =
        quality_ == GraphicsQualityLevel::Low ? lowQualityDivisor(windowWidth, windowHeight) : 0;
    const int divisor = divisor_;
    const float scale = renderScale(quality_);
    const int width = divisor
                          ? (windowWidth + divisor - 1) / divisor
                          : std::max(1, static_cast<int>(static_cast<float>(windowWidth) * scale));
    const int height =
        divisor ? (windowHeight + divisor - 1) / divisor
                : std::max(1, static_cast<int>(static_cast<float>(windowHeight) * scale));
    const bool offscreen = width != windowWidth || height != windowHeight;
    resizeSceneTarget(offscreen ? width : 0, offscreen ? height : 0);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? sceneFbo_ : 0);
    return {width, height};
}

void SceneRenderer::present(int width, int height, int windowWidth, int windowHeight) {
    const bool offscreen = width != windowWidth || height != windowHeight;
    const int divisor = divisor_;
    glViewport(0, 0, windowWidth, windowHeight);
    if (!offscreen) return;
    if (divisor && kBlitWholeScale) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width * divisor, height * divisor,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    // A textured triangle: much cheaper than a filtered blit on a software rasteriser.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    const unsigned present = divisor ? presentWholeProgram_ : presentProgram_;
    glUseProgram(present);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColour_);
    const GLint filter = divisor ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glUniform1i(uniform(present, "uScene"), 0);
    if (divisor)
        glUniform2f(uniform(present, "uExtent"),
                    static_cast<float>(windowWidth) / static_cast<float>(width * divisor),
                    static_cast<float>(windowHeight) / static_cast<float>(height * divisor));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void SceneRenderer::warmUp(int windowWidth, int windowHeight) {
    // A software rasteriser compiles its code for each program and set of states when it first
    // draws with them: hundreds of milliseconds the first level would otherwise show as a
    // stalled frame. So every pass of every quality draws once here, at start-up, with one of
    // each mesh as a still and as a moving caster, on each surface, lit, see-through and large.
    warmedUp_ = true;
    items_.clear();
    for (std::size_t m = 0; m < meshes_.size(); ++m) {
        const float x = static_cast<float>(m % 8) * 2.f - 7.f,
                    z = 8.f + static_cast<float>(m / 8) * 3.f;
        const Vec3 at(x, 0.5f, z);
        const float surface = static_cast<float>(m % 4);
        items_.push_back({{glm::translate(glm::mat4(1.f), at), glm::vec4(0.6f, 0.5f, 0.4f, 1.f),
                           glm::vec4(0.f, surface, 0.f, 0.f)},
                          at,
                          meshes_[m].radius,
                          static_cast<std::uint16_t>(m),
                          m % 2 == 0});
    }
    auto add = [&](float size, const glm::vec4& colour, Surface surface, float glow) {
        const Vec3 at(0.f, -size * 0.5f, 20.f);
        items_.push_back({{glm::scale(glm::translate(glm::mat4(1.f), at), Vec3(size)), colour,
                           glm::vec4(glow, static_cast<float>(surface), 0.f, 0.f)},
                          at,
                          meshes_[0].radius * size,
                          0,
                          false});
    };
    add(60.f, glm::vec4(0.3f, 0.3f, 0.3f, 1.f), Surface::Asphalt, 0.f);  // the pad
    add(80.f, glm::vec4(0.3f, 0.6f, 0.3f, 1.f), Surface::Grass, 0.f);    // large ground
    add(1.f, glm::vec4(0.2f, 0.5f, 0.6f, 0.6f), Surface::Water, 0.f);    // see-through
    add(1.f, glm::vec4(1.f, 0.2f, 0.2f, 1.f), Surface::Paint, 1.f);      // a light
    const GraphicsQualityLevel was = quality_;
    for (GraphicsQualityLevel q :
         {GraphicsQualityLevel::Low, GraphicsQualityLevel::Medium, GraphicsQualityLevel::High}) {
        quality_ = q;
        resizeShadowMap(shadowMapSize(q));
        stillCasters_.reset(0);
        const glm::ivec2 size = bindSceneTarget(windowWidth, windowHeight);
        glViewport(0, 0, size.x, size.y);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const Vec3 eye(0.f, 3.f, -6.f), fwd = glm::normalize(Vec3(0.f, -0.2f, 1.f));
        const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(1, size.y));
        drawItems(size.x, size.y, eye, fwd,
                  glm::scale(glm::mat4(1.f), Vec3(-1, 1, 1)) *
                      glm::perspective(glm::radians(60.f), aspect, 0.1f, 400.f) *
                      glm::lookAt(eye, eye + fwd, Vec3(0, 1, 0)));
        present(size.x, size.y, windowWidth, windowHeight);
    }
    glFinish();  // the compiles happen here, not in the first frame shown
    quality_ = was;
    items_.clear();
    stillCasters_.reset(0);
}

void SceneRenderer::drawShadowMap(const glm::mat4& lightViewProj, bool redrawStill) {
    glViewport(0, 0, shadowSize_, shadowSize_);
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(uniform(depthProgram_, "uViewProj"), 1, GL_FALSE,
                       glm::value_ptr(lightViewProj));
    if (redrawStill) {
        glBindFramebuffer(GL_FRAMEBUFFER, stillFbo_);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawBatches(batches_[kStillCasters]);
    }
    // Same size and format: a copy of the depths, far cheaper than drawing the casters again.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
    glBlitFramebuffer(0, 0, shadowSize_, shadowSize_, 0, 0, shadowSize_, shadowSize_,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    drawBatches(batches_[kMovingCasters]);
}

void SceneRenderer::useLit(unsigned lit, const glm::mat4& viewProj, const glm::mat4& lightViewProj,
                           const Vec3& lightDir, const Vec3& eye) {
    glUseProgram(lit);
    glUniformMatrix4fv(uniform(lit, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(uniform(lit, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
    glUniform3fv(uniform(lit, "uLightDir"), 1, glm::value_ptr(lightDir));
    glUniform3fv(uniform(lit, "uEye"), 1, glm::value_ptr(eye));
    glUniform3fv(uniform(lit, "uFogColour"), 1, glm::value_ptr(kHorizon));
    glUniform1f(uniform(lit, "uTime"), time_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, detailTex_);
    glUniform1i(uniform(lit, "uDetail"), 0);
    if (shadowSize_) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glUniform1i(uniform(lit, "uShadow"), 1);
        glActiveTexture(GL_TEXTURE0);
    }
}

void SceneRenderer::drawScene(int width, int height) {
    glViewport(0, 0, width, height);
    const Camera* camera = nullptr;
    for (const Camera* c : cameras_)
        if (c->enabled) {
            camera = c;
            break;
        }
    glClearColor(kHorizon.r, kHorizon.g, kHorizon.b, 1.f);
    glDepthMask(GL_TRUE);
    // The sky fills every pixel nothing else does: at low, where each pass over the pixels
    // counts, the colour is not cleared first.
    const bool skyCovers = camera && quality_ == GraphicsQualityLevel::Low;
    glClear(skyCovers ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera) return;
    collect();

    const SceneObject& eye = camera->object();
    const Vec3 pos = eye.drawnPosition();
    const Vec3 fwd = eye.drawnForward();
    // The camera's own up, not the world's: a camera looking straight down has no other.
    const Vec3 up = eye.drawnRotation() * Vec3(0, 1, 0);
    // The world turns +z towards +x with positive yaw, so +x is the viewer's right: mirror x.
    const glm::mat4 mirror = glm::scale(glm::mat4(1.f), Vec3(-1, 1, 1));
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
    // At low nothing is drawn past the fog's end: there it is the colour of the sky behind.
    const float far = quality_ == GraphicsQualityLevel::Low ? kFogEnd + 5.f : 400.f;
    glm::mat4 proj =
        camera->orthographic
            ? glm::ortho(-camera->orthographicSize * aspect, camera->orthographicSize * aspect,
                         -camera->orthographicSize, camera->orthographicSize, 0.1f, far)
            : glm::perspective(glm::radians(camera->fieldOfView), aspect, 0.1f, far);
    drawItems(width, height, pos, fwd, mirror * proj * glm::lookAt(pos, pos + fwd, up));
}

void SceneRenderer::drawItems(int width, int height, const Vec3& pos, const Vec3& fwd,
                              const glm::mat4& viewProj) {
    Vec3 lightDir = glm::normalize(Vec3(0.35f, -1.0f, 0.25f));
    if (!suns_.empty()) {
        const Vec3 d = suns_.front()->towards - suns_.front()->object().position();
        if (glm::dot(d, d) > 1e-6f) lightDir = glm::normalize(d);
    }
    // Shadows cover the ground around the point looked at; less of it at medium, sharper.
    // The map's centre moves in steps of a few metres, so the still casters' map is drawn again
    // only every few metres the camera travels or turns.
    const float reach = quality_ == GraphicsQualityLevel::High ? 55.f : 40.f;
    const Vec3 focus = pos + fwd * (reach * 0.4f);
    const glm::mat4 lightViewProj = shadowViewProj(focus, lightDir, reach, 4.f);

    instances_.clear();
    for (int pass : {kStillCasters, kMovingCasters}) batches_[pass].clear();
    const bool redrawStill = shadowSize_ && stillCasters_.redraw(lightViewProj);
    if (shadowSize_) {
        if (redrawStill) batch(lightViewProj, kStillCasters, batches_[kStillCasters]);
        batch(lightViewProj, kMovingCasters, batches_[kMovingCasters]);
    }
    for (int pass : {kPad, kOpaque, kLarge, kTransparent}) batch(viewProj, pass, batches_[pass]);
    const std::vector<Batch>& pad = batches_[kPad];
    const std::vector<Batch>& opaque = batches_[kOpaque];
    const std::vector<Batch>& large = batches_[kLarge];
    const std::vector<Batch>& transparent = batches_[kTransparent];
    upload();

    int target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (shadowSize_) {
        drawShadowMap(lightViewProj, redrawStill);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(target));
    }
    glViewport(0, 0, width, height);

    // Meshes are wound anticlockwise outwards; the mirrored view turns that clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    const int q = static_cast<int>(quality_);
    const unsigned lit[2] = {litPlainPrograms_[q], litPrograms_[q]};
    for (unsigned program : lit) useLit(program, viewProj, lightViewProj, lightDir, pos);
    drawBatches(pad, lit);
    drawBatches(opaque, lit);
    drawBatches(large, lit);

    // The sky fills what nothing covered, at the far plane.
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    const unsigned sky = quality_ == GraphicsQualityLevel::Low ? plainSkyProgram_ : skyProgram_;
    glUseProgram(sky);
    const glm::mat4 inverse = glm::inverse(viewProj);
    glUniformMatrix4fv(uniform(sky, "uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(uniform(sky, "uEye"), 1, glm::value_ptr(pos));
    const Vec3 sunDir = skySun(lightDir);
    glUniform3fv(uniform(sky, "uSunDir"), 1, glm::value_ptr(sunDir));
    glUniform3fv(uniform(sky, "uFogColour"), 1, glm::value_ptr(kHorizon));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, sky == plainSkyProgram_ ? plainSkyVertexCount() : 3);

    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const unsigned seeThrough[2] = {
        lit[0], quality_ == GraphicsQualityLevel::Low ? lowSurfaceProgram_ : lit[1]};
    for (unsigned program : seeThrough) useLit(program, viewProj, lightViewProj, lightDir, pos);
    glEnable(GL_CULL_FACE);
    drawBatches(transparent, seeThrough);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace parkade::render
