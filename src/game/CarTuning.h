#pragma once
#include "gamestate/Cars.h"
#include "platform/physics/PhysicsTypes.h"

namespace parkade {

// The player's cars: 0 small hatch, 1 saloon, 2 pickup, 3 sports. Any other index gives car 0,
// so a stale saved choice still drives.
physics::VehicleTuning carTuning(int carIndex);

}  // namespace parkade
