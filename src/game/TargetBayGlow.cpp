/*
 * Collects the player cars at the start if none were set, then recolours the bay's outline each
 * frame by whether a car's centre lies in it.
 */
#include "game/TargetBayGlow.h"

#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"
#include "platform/core/SceneObject.h"
#include "platform/physicsscene/VehicleController.h"

namespace parkade {

void TargetBayGlow::onStart() {
    if (!cars.empty()) return;
    for (VehicleController* v : engine().findAllByClass<VehicleController>())
        cars.push_back(&v->object());
}

bool TargetBayGlow::carInside() const {
    const Quat toBay = glm::inverse(object().rotation());
    const Vec3 centre = object().position();
    for (const SceneObject* car : cars) {
        if (!car || !car->activeInHierarchy()) continue;
        // The inverse rotation puts the offset in the bay's own axes, so a turned bay is still a
        // plain rectangle test. Height is ignored.
        const Vec3 local = toBay * (car->position() - centre);
        if (std::abs(local.x) <= size.x * 0.5f && std::abs(local.z) <= size.z * 0.5f) return true;
    }
    return false;
}

void TargetBayGlow::onLateFrame() {
    if (auto* r = object().get<Renderer>()) r->colour = carInside() ? inside : waiting;
}

}  // namespace parkade
