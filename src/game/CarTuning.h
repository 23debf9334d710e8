#pragma once
#include "platform/physics/PhysicsTypes.h"

namespace parkade {

inline constexpr int kCarCount = 4;

// The player's cars: 0 small hatch, 1 saloon, 2 pickup, 3 sports. Any other index gives car 0,
// so a stale saved choice still drives.
physics::VehicleTuning carTuning(int carIndex);

}  // namespace parkade
