/*
 * Derives both lamp levels from the vehicle's controls and speed in the late frame.
 */
#include "game/CarLights.h"

#include "platform/core/Renderer.h"
#include "platform/core/SceneObject.h"
#include "platform/physicsscene/VehicleController.h"

namespace parkade {

void CarLights::onLateFrame() {
    const auto* vehicle = object().get<VehicleController>();
    Renderer* lamps = body ? body->get<Renderer>() : nullptr;
    if (!vehicle || !lamps) return;
    const VehicleControls c = vehicle->controls();
    const float speed = vehicle->speedKmh();
    // Opposite signs give a negative product: throttle -0.5 at 10 km/h is -5, so braking; within
    // 0.5 km/h of rest it does not count.
    const bool against = c.throttle * speed < 0 && std::abs(speed) > 0.5f;
    lamps->brakeLight = c.brake > 0.05f || against || !vehicle->driverControl() ? 1.f : 0.f;
    lamps->reverseLight = c.throttle < -0.05f && speed < 0.5f ? 1.f : 0.f;
}

}  // namespace parkade
