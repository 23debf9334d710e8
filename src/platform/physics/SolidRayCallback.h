#pragma once
// Internal: nearest-hit ray query that sees only bodies with a contact response.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

namespace parkade::physics {

// Triggers are volumes, not surfaces: rays (the level bot's and the car's wheels) pass through
// them. `ignore` is the car's own chassis, whose box the wheel rays start inside.
class SolidRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    SolidRayCallback(const btVector3& from, const btVector3& to,
                     const btCollisionObject* ignore = nullptr)
        : ClosestRayResultCallback(from, to), ignore_(ignore) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != ignore_ && object->hasContactResponse();
    }

private:
    const btCollisionObject* ignore_;
};

}  // namespace parkade::physics
