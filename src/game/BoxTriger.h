#pragma once
#include "platform/core/Behaviour.h"

namespace parkade {

// On each checkpoint volume of a level (tagged "Trigger1" or "Trigger2"): remembers the last
// checkpoint crossed, so a second chance restarts the car there.
class BoxTriger : public Behaviour {
public:
    const char* className() const override { return "BoxTriger"; }

    void onTriggerEnter(SceneObject& other) override;
};

}  // namespace parkade
