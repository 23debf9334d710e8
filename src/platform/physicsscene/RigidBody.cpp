/*
 * Keeps the kinematic flag and passes it on to an existing body.
 */
#include "platform/physicsscene/RigidBody.h"

namespace parkade {

void RigidBody::setKinematic(bool kinematic) {
    kinematic_ = kinematic;
    if (world_ && body_ != physics::kNoBody) world_->setKinematic(body_, kinematic);
}

}  // namespace parkade
