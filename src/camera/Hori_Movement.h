#pragma once
#include "platform/core/Behaviour.h"

namespace parkade {

class Registry;
struct Input;

// One-finger horizontal drags turn `target` about the world vertical and add the turn to
// "xangle", which the follow camera uses as its yaw offset behind the car.
class Hori_Movement : public Behaviour {
public:
    const char* className() const override { return "Hori_Movement"; }

    SceneObject* target = nullptr;
    float rotationSpeed = 0;  // degrees of turn per frame per unit of speed
    float lerpSpeed = 0;      // per second, how fast speed eases to zero
    float speed = 0;
    float holdTimer = 0;  // frames the pointer has been held
    int lastTouch = 0;

    void onStart() override;
    void onFrame() override;

    static void describe(Registry& registry);
};

// The drag model both touch cameras share. Returns false on a frame the multi-touch guard
// swallows (the pinch zoom owns two fingers); otherwise updates `speed` from `axis` (already
// signed as the caller wants it) and the hold timer, and returns true.
bool touchDragStep(const Input& input, float axis, float frameTime, float lerpSpeed, float& speed,
                   float& holdTimer, int& lastTouch, bool extraHoldCount);

}  // namespace parkade
