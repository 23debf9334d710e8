#pragma once
// Internal: first wall a moving chassis box would hit during one step.
#include <btBulletCollisionCommon.h>

#include "platform/physics/PlaneClearance.h"

namespace parkade::physics {

// Only immovable bodies count: a crate in the way should be shoved by the contact solver, not
// stop the car like a wall. Surfaces the box slides along or is already touching are skipped.
class WallSweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    // `clearance` null: the ground is swept against like any other body.
    WallSweepCallback(const btCollisionObject& self, const btTransform& from, const btTransform& to,
                      const PlaneClearance* clearance)
        : ClosestConvexResultCallback(from.getOrigin(), to.getOrigin()),
          self_(self),
          move_(to.getOrigin() - from.getOrigin()),
          clearance_(clearance) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != &self_ && object->hasContactResponse() &&
               object->isStaticOrKinematicObject() && !(clearance_ && clearance_->clearOf(*object));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool inWorld) override {
        const btVector3 normal = inWorld
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        if (result.m_hitFraction <= 0 || normal.dot(move_) >= 0) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, inWorld);
    }

private:
    const btCollisionObject& self_;
    btVector3 move_;
    const PlaneClearance* clearance_;
};

}  // namespace parkade::physics
