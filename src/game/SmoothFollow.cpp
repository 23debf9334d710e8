#include "game/SmoothFollow.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "gamestate/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/store/SavedState.h"

namespace parkade {

void SmoothFollow::onCreate() {
    const std::size_t selected = selectedCarIndex(store(), target.size(), log(), carNote_);
    for (std::size_t i = 0; i < target.size(); ++i)
        if (target[i]) target[i]->setActive(i == selected);
}

void SmoothFollow::onLateFrame() {
    const SceneObject* car = selectedCar(target, store(), log(), carNote_);
    if (!car || car->destroyed()) return;
    SceneObject& camera = object();
    const Vec3 carPosition = car->position();

    const float wantedYaw = car->eulerAngles().yaw + store().getFloat(keys::xangle);
    const float wantedHeight = carPosition.y + height;
    float yaw = camera.eulerAngles().yaw;
    float currentHeight = camera.position().y;

    // Scaled time: while the game is frozen the camera all but stops easing.
    const float dt = time().scaledDelta();
    if (startSettled && !settled_) {
        yaw = wantedYaw;
        currentHeight = wantedHeight;
    }
    settled_ = true;
    yaw += wrapDegrees180(wantedYaw - yaw) * std::clamp(rotationDamping * dt, 0.f, 1.f);
    currentHeight += (wantedHeight - currentHeight) * std::clamp(heightDamping * dt, 0.f, 1.f);

    const Quat turn = glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0));
    Vec3 position = carPosition - (turn * Vec3(0, 0, 1)) * distance;
    position.y = currentHeight;
    camera.setPosition(position);
    camera.lookAt(carPosition, Vec3(0, 1, 0));
    // Drawn with the car: where the car is drawn between two physics steps, the camera is drawn
    // by the same offset, so the picture moves on every frame and not only when physics steps.
    camera.setDrawnPose(position + (car->drawnPosition() - carPosition), camera.rotation());
}

}  // namespace parkade
