#pragma once
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "art/MeshKind.h"
#include "platform/core/Renderer.h"
#include "platform/physics/PhysicsTypes.h"

namespace parkade {

class Engine;
class SceneObject;

// The drawn parts of one car under its object: the body of its own silhouette, four wheels
// where the tuning puts them at rest, and a blob shadow for renderers without a shadow map.
struct CarParts {
    SceneObject* body = nullptr;
    std::vector<SceneObject*> wheels;  // front left, front right, rear left, rear right
};

// Hatch, saloon, pickup, sports by car index.
MeshKind carBodyMesh(int carIndex);

CarParts addCarLooks(Engine& e, SceneObject& car, int carIndex,
                     const physics::VehicleTuning& tuning, const glm::vec4& paint);

}  // namespace parkade
