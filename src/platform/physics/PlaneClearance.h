#pragma once
// Internal: whether a swept convex shape stays well clear of a plane body.
#include <btBulletCollisionCommon.h>

namespace parkade::physics {

// A sweep that moves a shape without turning is tested against the ground plane by conservative
// advancement, which only reports a hit once the gap has shrunk to a millimetre. When the
// shape's lowest point is further than kGap from the plane at both ends of the move, the gap
// stays over that all the way (it changes linearly), so the test cannot hit and may be skipped:
// the sweep's answer is the same without it.
class PlaneClearance {
public:
    static constexpr btScalar kGap = 0.01f;  // m; ten times the hit tolerance, far above rounding

    PlaneClearance(const btConvexShape& shape, const btTransform& from, const btTransform& to)
        : shape_(shape), from_(from), to_(to), turns_(from.getBasis() != to.getBasis()) {}

    bool clearOf(const btCollisionObject& object) const {
        const btCollisionShape* s = object.getCollisionShape();
        if (turns_ || s->getShapeType() != STATIC_PLANE_PROXYTYPE) return false;
        const auto* plane = static_cast<const btStaticPlaneShape*>(s);
        const btTransform& t = object.getWorldTransform();
        const btVector3 normal = t.getBasis() * plane->getPlaneNormal();
        const btScalar height = normal.dot(t.getOrigin()) + plane->getPlaneConstant();
        const btVector3 lowest =
            shape_.localGetSupportingVertex(from_.getBasis().transpose() * -normal);
        return normal.dot(from_ * lowest) - height > kGap &&
               normal.dot(to_ * lowest) - height > kGap;
    }

private:
    const btConvexShape& shape_;
    btTransform from_, to_;
    bool turns_;
};

}  // namespace parkade::physics
