#pragma once
// Internal: whether a box moved without turning stays well clear of a body all the way.
#include <btBulletCollisionCommon.h>

namespace parkade::physics {

// The broadphase hands a sweep every body whose box meets the box around the whole move, and
// a parking sensor's long slice, turned with the car, has a box far larger than itself: most of
// those bodies are nowhere near it. Conservative advancement reports a hit only once the gap is
// down to a millimetre, so a body the moving box stays kGap clear of on some separating axis
// cannot be hit, and may be skipped without changing the sweep's answer. Any axis that
// separates proves it; testing only some axes can only miss a skip, never make a wrong one.
class SweptBoxGap {
public:
    static constexpr btScalar kGap = 0.01f;  // m; ten times the hit tolerance, far above rounding

    SweptBoxGap(const btConvexShape& shape, const btTransform& from, const btTransform& to)
        : usable_(shape.getShapeType() == BOX_SHAPE_PROXYTYPE && from.getBasis() == to.getBasis()),
          basis_(from.getBasis()),
          start_(from.getOrigin()),
          end_(to.getOrigin()) {
        if (usable_) half_ = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    }

    bool clearOf(const btCollisionObject& object) const {
        if (!usable_) return false;
        const btCollisionShape* s = object.getCollisionShape();
        const btTransform& t = object.getWorldTransform();
        btMatrix3x3 basis;
        btVector3 centre, half;
        if (s->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            basis = t.getBasis();
            centre = t.getOrigin();
            half = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
        } else {
            // Anything else by its world box, which holds it, margin included.
            btVector3 low, high;
            s->getAabb(t, low, high);
            basis.setIdentity();
            centre = (low + high) * btScalar(0.5);
            half = (high - low) * btScalar(0.5);
        }
        const btVector3 motion = end_ - start_;
        for (int i = 0; i < 3; ++i) {
            const btVector3 mine = basis_.getColumn(i), theirs = basis.getColumn(i);
            if (separates(mine, basis, centre, half) || separates(theirs, basis, centre, half) ||
                separates(motion.cross(theirs), basis, centre, half))
                return true;
            for (int j = 0; j < 3; ++j)
                if (separates(mine.cross(basis.getColumn(j)), basis, centre, half)) return true;
        }
        return false;
    }

private:
    static btScalar reach(const btMatrix3x3& basis, const btVector3& half, const btVector3& axis) {
        return half.x() * btFabs(basis.getColumn(0).dot(axis)) +
               half.y() * btFabs(basis.getColumn(1).dot(axis)) +
               half.z() * btFabs(basis.getColumn(2).dot(axis));
    }

    bool separates(const btVector3& axis, const btMatrix3x3& basis, const btVector3& centre,
                   const btVector3& half) const {
        // Near-parallel edges make a short axis, on which rounding could outgrow the gap.
        const btScalar length = axis.length();
        if (length < btScalar(0.1)) return false;
        // Measured from their centre, to keep the numbers small.
        const btScalar a = (start_ - centre).dot(axis), b = (end_ - centre).dot(axis);
        const btScalar mine = reach(basis_, half_, axis), theirs = reach(basis, half, axis);
        const btScalar gap = kGap * length;
        return btMin(a, b) - mine > theirs + gap || btMax(a, b) + mine < -theirs - gap;
    }

    bool usable_;
    btMatrix3x3 basis_;
    btVector3 start_, end_, half_;
};

}  // namespace parkade::physics
