#include "game/BoxTriger.h"

#include "game/GameFlags.h"
#include "platform/core/SceneObject.h"

namespace parkade {

void BoxTriger::onTriggerEnter(SceneObject& other) {
    if (other.tag == "Car" && object().tag == "Trigger1") {
        CarPositionFlags::Ispoint1trger = true;
        CarPositionFlags::Ispoint2trger = false;
    }
    // Whatever enters the second checkpoint counts, a moving obstacle included.
    if (object().tag == "Trigger2") {
        CarPositionFlags::Ispoint2trger = true;
        CarPositionFlags::Ispoint1trger = false;
    }
}

}  // namespace parkade
