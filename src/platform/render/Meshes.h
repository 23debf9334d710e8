#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Renderer.h"

namespace parkade::render {

// `tintGlow.x`: how far the Renderer's colour replaces `colour` (1 for paint, 0 for glass,
// tyres, lamps). `tintGlow.y`: the vertex's own glow 0..1, or kTailLamp / kReverseLamp for lamps
// the Renderer switches.
struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec3 colour{1.f};
    glm::vec2 tintGlow{1.f, 0.f};
};

inline constexpr float kTailLamp = -1.f;
inline constexpr float kReverseLamp = -2.f;

// Unit-sized meshes centred on the origin (boxes 1 x 1 x 1, cylinders of radius 0.5 and height
// 1 along y; car bodies fill the chassis box and rise above it by their cabin); the renderer
// scales them by the Renderer's size.
std::vector<Vertex> buildMesh(MeshKind kind);

// Every kind buildMesh knows, for the renderer to upload once.
const std::vector<MeshKind>& allMeshKinds();

}  // namespace parkade::render
