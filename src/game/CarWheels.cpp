#include "game/CarWheels.h"

#include "platform/core/SceneObject.h"
#include "platform/physicsscene/VehicleController.h"

namespace parkade {

void CarWheels::onLateFrame() {
    const auto* vehicle = object().get<VehicleController>();
    if (!vehicle) return;
    const auto poses = vehicle->wheelPoses();
    const Quat toCar = glm::inverse(object().rotation());
    const Vec3 origin = object().position();
    // The wheel mesh stands upright (axis y); the physics turns a wheel about its axle, x.
    const Quat upright = glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1));
    for (std::size_t i = 0; i < wheels.size() && i < poses.size(); ++i) {
        if (!wheels[i]) continue;
        wheels[i]->localPosition = toCar * (poses[i].pose.position - origin);
        wheels[i]->localRotation = toCar * poses[i].pose.rotation * upright;
    }
}

}  // namespace parkade
