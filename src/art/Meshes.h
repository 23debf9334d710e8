#pragma once
#include <vector>

#include "art/MeshKind.h"
#include "platform/core/MeshData.h"

namespace parkade::art {

// Unit-sized meshes centred on the origin (boxes 1 x 1 x 1, cylinders of radius 0.5 and height
// 1 along y; car bodies fill the chassis box and rise above it by their cabin); the renderer
// scales them by the Renderer's size.
std::vector<MeshVertex> buildMesh(MeshKind kind);

// Every kind buildMesh knows, in the enum's order.
const std::vector<MeshKind>& allMeshKinds();

// Every mesh with how the renderer treats it, indexed by MeshKind: what the window is handed.
MeshSet sceneMeshes();

}  // namespace parkade::art
