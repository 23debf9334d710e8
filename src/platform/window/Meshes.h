#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Renderer.h"

namespace parkade::render {

struct Vertex {
    Vec3 position;
    Vec3 normal;
};

// Unit-sized meshes centred on the origin (boxes 1 x 1 x 1, cylinders of radius 0.5 and height
// 1 along y); the renderer scales them by the Renderer's size.
std::vector<Vertex> buildMesh(MeshKind kind);

}  // namespace parkade::render
