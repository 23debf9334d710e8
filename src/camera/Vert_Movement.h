#pragma once
#include "platform/core/Behaviour.h"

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

    void onFrame() override;

    static float ClampAngle(float angle, float min, float max);
    static void describe(Registry& registry);
};

}  // namespace parkade
