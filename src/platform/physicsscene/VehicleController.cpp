#include "platform/physicsscene/VehicleController.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physicsscene/PhysicsSystem.h"
#include "platform/physicsscene/RigidBody.h"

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

std::optional<float> VehicleController::clearance(
    bool front, float range, const std::vector<std::string>& ignoreTags) const {
    if (!world_ || body_ == physics::kNoBody || !world_->inWorld(body_) || range <= 0)
        return std::nullopt;
    const physics::Pose pose = world_->pose(body_);
    const Vec3 half = tuning.chassisHalfExtents;
    const Vec3 ahead = pose.rotation * Vec3(0, 0, front ? 1.f : -1.f);
    // A thin slice of the body, a little narrower and lower so that the ground under it and a
    // wall it runs along are not in its way, swept out from inside the car: a sweep does not
    // see what it starts in, and nothing else can be inside the car.
    constexpr float kSlice = 0.05f, kInside = 0.3f;
    const Vec3 slice(half.x * 0.95f, half.y * 0.8f, kSlice);
    const Vec3 start = pose.position + ahead * (half.z - kInside - kSlice);
    auto skip = [&](physics::BodyId id) {
        if (id == body_) return true;
        const RigidBody* owner = system_ ? system_->bodyOwner(id) : nullptr;
        if (!owner) return false;
        const std::string& tag = owner->object().tag;
        return std::find(ignoreTags.begin(), ignoreTags.end(), tag) != ignoreTags.end();
    };
    const float reach = range + kInside;
    const auto hit = world_->sweepBox({start, pose.rotation}, slice, start + ahead * reach, skip);
    if (!hit) return std::nullopt;
    return std::max(0.f, hit->fraction * reach - kInside);
}

}  // namespace parkade
