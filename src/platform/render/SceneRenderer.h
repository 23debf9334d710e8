#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/MeshData.h"
#include "platform/core/Renderer.h"
#include "platform/core/StructureWatch.h"
#include "platform/render/StillCasters.h"

namespace parkade {
class Engine;
}

namespace parkade::render {

// Draws every active Renderer of the loaded scenes from the first enabled Camera, instanced by
// mesh and culled to the view, under a sky with a sun. The meshes are the game's, handed over
// once; a Renderer's MeshId indexes them. The quality of the saved state picks
// the lighting: Low lights per vertex with blob shadows, Medium and High per pixel with a
// shadow map of 1024 or 2048 texels. Needs a current GL 3.3 core context.
class SceneRenderer {
public:
    explicit SceneRenderer(const MeshSet& meshes);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void draw(Engine& engine, int width, int height);
    GraphicsQualityLevel quality() const { return quality_; }

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0;
        int count = 0;
        float radius = 0.5f;  // of the unit mesh, about its origin
        bool castsShadow = true, blended = false, onlyWithoutShadowMap = false;
    };
    struct Instance {
        glm::mat4 model;
        glm::vec4 colour;
        glm::vec4 params;  // glow, surface, brake lamps, reversing lamps
    };
    struct Item {
        Instance instance;
        Vec3 centre;
        float radius;
        std::uint16_t mesh;
        bool still;  // has cast its shadow from where it is since the scene was listed
    };
    // Painted surfaces show no detail texture; asphalt, grass and water do.
    static bool detailed(const Item& item) { return item.instance.params.y > 0.5f; }
    // Instances of one mesh drawn in one call, from `first` in the instance buffer.
    struct Batch {
        std::uint16_t mesh;
        int first = 0, count = 0;
        bool detailed = false;  // on a surface that shows the detail texture
    };
    void refresh(Engine& engine);
    // Binds what the scene is drawn into at this quality; its size.
    glm::ivec2 bindSceneTarget(int windowWidth, int windowHeight);
    void drawScene(int width, int height);
    // This frame's items seen through `viewProj` from `pos` looking along `fwd`.
    void drawItems(int width, int height, const Vec3& pos, const Vec3& fwd,
                   const glm::mat4& viewProj);
    // The scene drawn at `width` x `height` put on the window.
    void present(int width, int height, int windowWidth, int windowHeight);
    // Draws every pass of every quality once, off the player's sight, before the first frame.
    void warmUp(int windowWidth, int windowHeight);
    void pickQuality(Engine& engine);
    void collect();
    void resizeShadowMap(int size);
    // The shadow map: what stands still drawn again only when it or the sun's view changed,
    // copied in, and what moves drawn over it.
    void drawShadowMap(const glm::mat4& lightViewProj, bool redrawStill);
    // The offscreen target a reduced render scale draws into; 0 x 0 frees it.
    void resizeSceneTarget(int width, int height);
    // This frame's batches of one pass into `out`, their instances appended to `instances_`.
    void batch(const glm::mat4& viewProj, int pass, std::vector<Batch>& out);
    void upload();
    // With `programs`, each batch drawn with the first (plain) or the second (detailed).
    void drawBatches(const std::vector<Batch>& batches, const unsigned* programs = nullptr);
    // Binds `program` with this frame's camera, sun and textures.
    void useLit(unsigned program, const glm::mat4& viewProj, const glm::mat4& lightViewProj,
                const Vec3& lightDir, const Vec3& eye);

    std::vector<Mesh> meshes_;  // by MeshId
    unsigned litPrograms_[3] = {0, 0, 0};
    unsigned litPlainPrograms_[3] = {0, 0, 0};  // Low's is its lit program
    unsigned lowSurfaceProgram_ = 0;
    unsigned depthProgram_ = 0, skyProgram_ = 0, presentProgram_ = 0, skyVao_ = 0;
    unsigned presentWholeProgram_ = 0, plainSkyProgram_ = 0;
    unsigned instanceVbo_ = 0;
    std::size_t instanceCapacity_ = 0;
    unsigned shadowFbo_ = 0, shadowTex_ = 0, detailTex_ = 0;
    unsigned stillFbo_ = 0, stillTex_ = 0;  // the still casters' map
    int shadowSize_ = 0;
    unsigned sceneFbo_ = 0, sceneColour_ = 0, sceneDepth_ = 0;
    int sceneWidth_ = 0, sceneHeight_ = 0;
    int divisor_ = 0;  // Low's whole fraction of the window, 0 at the other qualities
    GraphicsQualityLevel quality_ = GraphicsQualityLevel::Low;
    GraphicsQualityLevel defaultQuality_ = GraphicsQualityLevel::Low;
    std::vector<Item> items_;
    std::vector<Instance> instances_;  // this frame's, every pass after another
    // This frame's, by pass: still and moving casters, pad, opaque, large, see-through.
    std::vector<Batch> batches_[6];
    // Scratch of `batch`, kept so a frame allocates nothing.
    std::vector<const Item*> picked_, byMesh_;
    std::vector<std::size_t> meshStarts_;
    std::vector<const Renderer*> renderers_;
    std::vector<const Camera*> cameras_;
    std::vector<const SunLight*> suns_;
    StructureWatch watch_;
    StillCasters stillCasters_;
    bool keepStillShadows_ = true;
    bool warmedUp_ = false;
    float time_ = 0;
};

}  // namespace parkade::render
