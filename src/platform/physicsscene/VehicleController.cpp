/*
 * Reads speed and wheel poses from the physics world, with zero and empty results without a body,
 * and chooses the controls in effect: neutral, the autopilot's or the player's.
 */
#include "platform/physicsscene/VehicleController.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace parkade {

float VehicleController::speedKmh() const {
    return world_ && body_ != physics::kNoBody ? world_->vehicleSpeedKmh(body_) : 0.f;
}

std::vector<physics::WheelPose> VehicleController::wheelPoses() const {
    return world_ && body_ != physics::kNoBody ? world_->wheelPoses(body_)
                                               : std::vector<physics::WheelPose>{};
}

VehicleControls VehicleController::controls() const {
    if (!driverControl_) return {};
    // Returned as written; the clamping below covers player input only.
    if (autopilotEngaged) return autopilot;
    // Keyboard, gamepad or script, plus the on-screen pedals and wheel; whichever pushes harder.
    const Input& in = engine().input();
    // Compares magnitudes but keeps the sign: -0.8 against 0.5 gives -0.8. On a tie the in.driving
    // value wins.
    auto pick = [](float a, float b) { return std::abs(a) >= std::abs(b) ? a : b; };
    return {std::clamp(pick(in.driving.throttle, in.onScreen.throttle), -1.f, 1.f),
            std::clamp(pick(in.driving.steer, in.onScreen.steer), -1.f, 1.f),
            std::clamp(std::max(in.driving.brake, in.onScreen.brake), 0.f, 1.f)};
}

}  // namespace parkade
