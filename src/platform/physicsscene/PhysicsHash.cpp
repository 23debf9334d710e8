/*
 * Narrows the general state hash to objects that carry a RigidBody by handing stateHash a filter
 * predicate.
 */
#include "platform/physicsscene/PhysicsHash.h"

#include "platform/core/SceneObject.h"
#include "platform/core/StateHash.h"
#include "platform/physicsscene/RigidBody.h"

namespace parkade {

std::uint64_t physicsStateHash(const Engine& engine) {
    return stateHash(engine, [](const SceneObject& o) { return o.get<RigidBody>() != nullptr; });
}

}  // namespace parkade
