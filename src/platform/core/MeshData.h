#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Math.h"

namespace parkade {

// `tintGlow.x`: how far the Renderer's colour replaces `colour` (1 for paint, 0 for glass,
// tyres, lamps). `tintGlow.y`: the vertex's own glow 0..1, or kTailLamp / kReverseLamp for lamps
// the Renderer switches.
struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    Vec3 colour{1.f};
    glm::vec2 tintGlow{1.f, 0.f};
};

inline constexpr float kTailLamp = -1.f;
inline constexpr float kReverseLamp = -2.f;

// One mesh the game hands the renderer: unit-sized triangles (the renderer scales them by the
// Renderer's size), wound anticlockwise seen from the side their normals face, and how the
// renderer treats them.
struct MeshData {
    std::vector<MeshVertex> vertices;
    bool castsShadow = true;            // paint on the ground and rooms seen from inside cast none
    bool blended = false;               // drawn with the see-through things whatever its colour
    bool onlyWithoutShadowMap = false;  // a stand-in for shadows where there is no shadow map
};

// Indexed by MeshId; an id past the end is drawn as the first mesh.
using MeshSet = std::vector<MeshData>;

}  // namespace parkade
