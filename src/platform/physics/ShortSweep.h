#pragma once
// Internal: the first solid a short sweep meets, from the bodies nearby.
#include <vector>

#include "platform/physics/NearbySolids.h"
#include "platform/physics/SweptBoxGap.h"

namespace parkade::physics {

// A sweep's twin of ShortRay: each body the broadphase would hand the sweep is swept against on
// its own, with Bullet's own single-body test, and the nearest kept; a tie falls back to the walk,
// whose order decides it.
class ShortSweep {
public:
    explicit ShortSweep(NearbySolids& nearby) : nearby_(nearby) {}

    // Fills `result`, a fresh closest-hit callback, as convexSweepTest(&shape, from, to, result)
    // would. False, with `result` untouched, when only the walk can tell: run it then.
    template <class Callback>
    bool cast(const btConvexShape& shape, const btTransform& from, const btTransform& to,
              Callback& result);

private:
    bool gather(const btConvexShape& shape, const btTransform& from, const btTransform& to);
    static void copyHit(const btCollisionWorld::ClosestConvexResultCallback& from,
                        btCollisionWorld::ClosestConvexResultCallback& to);

    NearbySolids& nearby_;
    std::vector<const btCollisionObject*> candidates_;
};

template <class Callback>
bool ShortSweep::cast(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                      Callback& result) {
    if (!gather(shape, from, to)) return false;
    Callback one = result, best = result;
    const SweptBoxGap gap(shape, from, to);
    bool tie = false;
    for (const btCollisionObject* candidate : candidates_) {
        auto* object = const_cast<btCollisionObject*>(candidate);
        if (!result.needsCollision(object->getBroadphaseHandle())) continue;
        if (gap.clearOf(*object)) continue;
        one.m_closestHitFraction = 1;
        one.m_hitCollisionObject = nullptr;
        btCollisionWorld::objectQuerySingle(&shape, from, to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), one, 0);
        if (!one.hasHit()) continue;
        if (best.hasHit() && one.m_closestHitFraction == best.m_closestHitFraction) {
            tie = true;
        } else if (!best.hasHit() || one.m_closestHitFraction < best.m_closestHitFraction) {
            copyHit(one, best);
            tie = false;
        }
    }
    if (tie) return false;
    copyHit(best, result);
    return true;
}

}  // namespace parkade::physics
