#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace parkade {

class Registry;

// A showroom orbit camera: drag to turn round the target, scroll (or middle button with left
// Control and left Alt) to change the distance; left alone for a moment it drifts round on its
// own. Everything eases. Rates in per-frame steps of 0.02, as tuned for 50 frames a second.
class SmoothCameraOrbit : public Behaviour {
public:
    const char* className() const override { return "SmoothCameraOrbit"; }

    SceneObject* target = nullptr;
    Vec3 targetOffset{0.f};
    float distance = 5;
    float maxDistance = 20;
    float minDistance = 0.6f;
    float xSpeed = 200;
    float ySpeed = 200;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomRate = 40;
    float zoomDampening = 5;
    float autoRotate = 1;  // idle seconds before drifting; 0 or less: never
    float autoRotateSpeed = 0.1f;

    float xDeg = 0, yDeg = 0;
    float currentDistance = 0, desiredDistance = 0;
    Quat currentRotation{1, 0, 0, 0}, desiredRotation{1, 0, 0, 0}, rotation{1, 0, 0, 0};
    Vec3 position{0.f};
    float idleTimer = 0, idleSmooth = 0;

    // Every enable sets the orbit up afresh from where the camera stands, the first one before
    // the start, which runs it again.
    void onEnable() override { Init(); }
    void onStart() override { Init(); }
    void onLateFrame() override;

    void Init();
    static float ClampAngle(float angle, float min, float max);
    static void describe(Registry& registry);

private:
    void turnTowardsWanted(float rate);
};

}  // namespace parkade
