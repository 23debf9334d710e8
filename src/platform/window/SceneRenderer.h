#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Renderer.h"
#include "platform/core/StructureWatch.h"

namespace parkade {
class Engine;
}

namespace parkade::render {

// Draws every active Renderer of the loaded scenes from the first enabled Camera: one lit shader
// with a directional shadow map and distance fog. Needs a current GL 3.3 core context.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void draw(Engine& engine, int width, int height);

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0;
        int count = 0;
    };
    struct Item {
        glm::mat4 model;
        glm::vec4 colour;
        MeshKind mesh;
    };
    void refresh(Engine& engine);
    void collect();
    void drawItems(unsigned program, const glm::mat4& viewProj, bool colours);

    std::map<MeshKind, Mesh> meshes_;
    unsigned litProgram_ = 0, depthProgram_ = 0;
    unsigned shadowFbo_ = 0, shadowTex_ = 0;
    std::vector<Item> items_;
    std::vector<const Renderer*> renderers_;
    std::vector<const Camera*> cameras_;
    std::vector<const SunLight*> suns_;
    StructureWatch watch_;
};

}  // namespace parkade::render
