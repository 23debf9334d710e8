#pragma once
#include <vector>

#include "game/SavedIndex.h"
#include "platform/core/Behaviour.h"

namespace parkade {

class SceneObject;

// The camera that chases the player's car. It also decides which of the four cars exists: the
// selected one is activated when the scene is created, the others are switched off.
class SmoothFollow : public Behaviour {
public:
    const char* className() const override { return "SmoothFollow"; }

    std::vector<SceneObject*> target;  // the player cars, by car index
    float distance = 6.f;              // world units behind the car, horizontally
    float height = 3.f;                // world units above the car's origin
    float rotationDamping = 3.f;       // per second: share of the yaw gap closed
    float heightDamping = 2.f;         // per second: share of the height gap closed
    // Start on the pose the easing would settle on, so a level does not open with the camera
    // swinging in from wherever the scene put it.
    bool startSettled = false;

    void onCreate() override;
    // After every per-frame step, so the camera sees where the car ended up this frame.
    void onLateFrame() override;

private:
    CarIndexNote carNote_;
    bool settled_ = false;
};

}  // namespace parkade
