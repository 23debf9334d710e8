#pragma once
#include "platform/core/Behaviour.h"

namespace parkade {

class SceneObject;

// Lights a player car's lamps from how it is driven: tail lamps brighten while braking (the
// brake held, or the pedal against the motion), reversing lamps while backing up. On the car's
// object; `body` carries the body's Renderer.
class CarLights : public Behaviour {
public:
    const char* className() const override { return "CarLights"; }

    SceneObject* body = nullptr;

    void onLateFrame() override;
};

}  // namespace parkade
