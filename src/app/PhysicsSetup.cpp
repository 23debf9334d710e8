#include "app/Application.h"
#include "app/Setup.h"
#include "platform/physicsscene/PhysicsSystem.h"

namespace parkade {

// The level's physics world and the vehicle controllers.
void installPhysics(Application& app) {
    auto system = std::make_unique<PhysicsSystem>(app.engine());
    app.setPhysics(system.get());
    app.addSystem(std::move(system));
}

}  // namespace parkade
