#include "app/Setup.h"

namespace parkade {

// The level's physics world and the vehicle controllers.
void installPhysics(Application& /*app*/) {}

}  // namespace parkade
