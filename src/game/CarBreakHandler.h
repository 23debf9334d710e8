#pragma once
#include <vector>

#include "game/SavedIndex.h"
#include "platform/core/Behaviour.h"

namespace parkade {

class SceneObject;

// The on-screen brake: while it is held the selected car's body is kinematic (held in place);
// released, physics has the car again.
class CarBreakHandler : public Behaviour {
public:
    const char* className() const override { return "CarBreakHandler"; }

    std::vector<SceneObject*> cars;  // by car index; each carries a RigidBody

    void onStart() override;
    // Writes the switch every frame, changed or not, so a release always frees the car. The
    // controller's chance hold re-applies its own value every frame as well.
    void onFrame() override;

    void pointerisdown();
    void pointerisUp();

private:
    bool isPointerUp = false;  // true while the button is held, despite the name
    CarIndexNote carNote_;
};

}  // namespace parkade
