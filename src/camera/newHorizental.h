#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace parkade {

class Registry;

// Swipe orbit: one finger swiped across the screen turns this object (a camera rig) about the
// vertical axis, half a turn per screen width, and pitches it, a quarter turn per screen height.
// Angles count from where the swipe began.
class newHorizental : public Behaviour {
public:
    const char* className() const override { return "newHorizental"; }

    Vec3 FirstPoint{0.f};
    Vec3 SecondPoint{0.f};
    float xAngle = 0;  // yaw
    float yAngle = 0;  // pitch
    float xAngleTemp = 0;
    float yAngleTemp = 0;

    void onStart() override;
    void onFrame() override;
};

}  // namespace parkade
