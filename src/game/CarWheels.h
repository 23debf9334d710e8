#pragma once
#include <vector>

#include "platform/core/Behaviour.h"

namespace parkade {

class SceneObject;

// Puts the drawn wheels of a player car where the physics has them: they spin with the car's
// speed, steer with the front axle and ride the suspension. On the car's object.
class CarWheels : public Behaviour {
public:
    const char* className() const override { return "CarWheels"; }

    std::vector<SceneObject*> wheels;  // front left, front right, rear left, rear right

    void onLateFrame() override;
};

}  // namespace parkade
