#pragma once
#include <cstdint>

namespace parkade {

class Engine;

// The state hash over what takes part in physics (objects with a rigid body: cars, obstacles,
// gates, volumes), so a scripted drive's expected values do not move with the UI.
std::uint64_t physicsStateHash(const Engine& engine);

}  // namespace parkade
