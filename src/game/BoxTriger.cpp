#include "game/BoxTriger.h"

#include "gamestate/GameFlags.h"
#include "gamestate/Tags.h"
#include "platform/core/SceneObject.h"

namespace parkade {

void BoxTriger::onTriggerEnter(SceneObject& other) {
    if (other.tag == tags::Car && object().tag == tags::Trigger1) {
        CarPositionFlags::Ispoint1trger = true;
        CarPositionFlags::Ispoint2trger = false;
    }
    // Whatever enters the second checkpoint counts, a moving obstacle included.
    if (object().tag == tags::Trigger2) {
        CarPositionFlags::Ispoint2trger = true;
        CarPositionFlags::Ispoint1trger = false;
    }
}

}  // namespace parkade
