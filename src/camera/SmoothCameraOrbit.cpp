/*
 * Orbits the camera round a target from two angles and a distance. Input changes only the wanted
 * values; each late frame then blends the rotation and distance part of the way there and places
 * the camera from the results. The rotation must be updated before the position, which is measured
 * back along it.
 */
#include "camera/SmoothCameraOrbit.h"

#include <algorithm>
#include <cmath>

#include "camera/Vert_Movement.h"
#include "platform/core/Engine.h"

namespace parkade {

namespace {

constexpr float kStep = 0.02f;

// Gives 0 to 180 degrees without a sign. The clamp keeps a rounding error just past 1 from turning
// acos into NaN.
float unsignedAngle(const Vec3& a, const Vec3& b) {
    const float c = glm::dot(glm::normalize(a), glm::normalize(b));
    return glm::degrees(std::acos(std::clamp(c, -1.f, 1.f)));
}

// The normalised linear blend, the shorter way round.
Quat blend(const Quat& a, Quat b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // A quaternion and its negative are the same rotation, so flipping one picks the shorter path.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                               a.z + (b.z - a.z) * t));
}

float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}

}  // namespace

float SmoothCameraOrbit::ClampAngle(float angle, float min, float max) {
    return Vert_Movement::ClampAngle(angle, min, max);
}

void SmoothCameraOrbit::Init() {
    SceneObject& camera = object();
    // Init runs twice, but the second run finds the target made by the first and creates no other.
    if (!target) {
        SceneObject& made = engine().createObject("Cam Target");
        made.setPosition(camera.position() + camera.forward() * distance);
        target = &made;
    }
    currentDistance = desiredDistance = distance;
    position = camera.position();
    rotation = currentRotation = desiredRotation = camera.rotation();
    xDeg = unsignedAngle(Vec3(1, 0, 0), camera.rotation() * Vec3(1, 0, 0));
    yDeg = unsignedAngle(Vec3(0, 1, 0), camera.rotation() * Vec3(0, 1, 0));
    position = target->position() - (rotation * Vec3(0, 0, 1) * currentDistance + targetOffset);
}

void SmoothCameraOrbit::turnTowardsWanted(float rate) {
    desiredRotation = quatFromEuler({yDeg, xDeg, 0});
    currentRotation = object().rotation();
    rotation = blend(currentRotation, desiredRotation, rate);
    object().setRotation(rotation);
}

void SmoothCameraOrbit::onLateFrame() {
    const Input& in = engine().input();
    // While this combination is held, neither branch below runs: the rotation is not eased and the
    // idle timer stands still.
    if (in.key("mouse 2") && in.key("left ctrl") && in.key("left alt")) {
        desiredDistance -=
            in.axis("Mouse Y") * kStep * zoomRate * 0.125f * std::fabs(desiredDistance);
    } else if (in.pointerDown) {
        xDeg += in.axis("Mouse X") * xSpeed * kStep;
        yDeg -= in.axis("Mouse Y") * ySpeed * kStep;
        yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
        // With the default dampening of 5 this covers 5 * 0.02 = 0.1 of the remaining turn per
        // frame; without a drag it is 0.2.
        turnTowardsWanted(zoomDampening * kStep);
        idleTimer = 0;
        idleSmooth = 0;
    } else {
        idleTimer += kStep;
        if (idleTimer > autoRotate && autoRotate > 0) {
            // Grows from zero, by 0.02 * 0.005 = 0.0001 at first, so the drift sets in gradually;
            // a drag resets it.
            idleSmooth = std::clamp(idleSmooth + (idleSmooth + kStep) * 0.005f, 0.f, 1.f);
            xDeg += xSpeed * time().scaledDelta() * idleSmooth * autoRotateSpeed;
        }
        yDeg = ClampAngle(yDeg, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
        turnTowardsWanted(zoomDampening * kStep * 2);
    }
    // Scaled by the distance, so steps shrink close up: at distance 5 an axis value of 0.1 gives
    // 0.1 * 0.02 * 40 * 5 = 0.4.
    desiredDistance -= in.axis("Mouse ScrollWheel") * kStep * zoomRate * std::fabs(desiredDistance);
    if (desiredDistance < minDistance)
        desiredDistance = minDistance;
    else if (desiredDistance > maxDistance)
        desiredDistance = maxDistance;
    currentDistance = lerp(currentDistance, desiredDistance, zoomDampening * kStep);
    if (!target) return;
    position = target->position() - (rotation * Vec3(0, 0, 1) * currentDistance + targetOffset);
    object().setPosition(position);
}

void SmoothCameraOrbit::describe(Registry& r) {
    r.field("SmoothCameraOrbit", "target", &SmoothCameraOrbit::target);
}

}  // namespace parkade
