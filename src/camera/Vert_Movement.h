#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace parkade {

class Registry;

// One-finger vertical drags raise and lower `target` between two heights.
class Vert_Movement : public Behaviour {
public:
    const char* className() const override { return "Vert_Movement"; }

    SceneObject* target = nullptr;
    float cameraTopLimit = 0;     // world height
    float cameraBottomLimit = 0;  // world height
    float moveSpeed = 0;          // height per frame per unit of speed
    float lerpSpeed = 0;          // per second
    float holdTimer = 0;
    float speed = 0;
    int lastTouch = 0;

    // Tilt: at or beyond the two threshold heights further drags build up a pitch, kept between
    // the tilt limits. It is worked out but given to no transform: the follow camera aims at the
    // car every late step, and the pitch never eases back inside the band, so applied it would
    // leave the car off screen after one drag to a limit.
    float thresholdTop = 0;             // world height
    float thresholdBottom = 0;          // world height
    float rotationSpeed = 0;            // degrees of tilt per frame per unit of speed
    float minimumTilt = -30;            // degrees
    float maximumTilt = 30;             // degrees
    float rotationY = 0;                // the tilt built up, degrees about the world's left axis
    Quat originalRotation{1, 0, 0, 0};  // base orientation; nothing captures it
    float originalX = 0, originalY = 0;
    Quat tilt{1, 0, 0, 0};  // the rotation the last step formed

    void onFrame() override;

    static float ClampAngle(float angle, float min, float max);
    static void describe(Registry& registry);
};

}  // namespace parkade
