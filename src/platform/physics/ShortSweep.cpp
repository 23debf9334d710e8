/*
 * Gathers the bodies a convex sweep may meet into `candidates_`, and copies a hit from one
 * callback to another.
 */
#include "platform/physics/ShortSweep.h"

#include <LinearMath/btTransformUtil.h>

namespace parkade::physics {

bool ShortSweep::gather(const btConvexShape& shape, const btTransform& from,
                        const btTransform& to) {
    // The box the swept shape adds to the segment, as convexSweepTest works it out.
    btVector3 linVel, angVel;
    btTransformUtil::calculateVelocity(from, to, 1.0f, linVel, angVel);
    btVector3 zeroLinVel;
    // Zero linear velocity keeps the travel out of the box: the segment given to crossing() covers
    // it, leaving the shape's extent and turning.
    zeroLinVel.setValue(0, 0, 0);
    btTransform r;
    r.setIdentity();
    r.setRotation(from.getRotation());
    btVector3 castMin, castMax;
    shape.calculateTemporalAabb(r, zeroLinVel, angVel, 1.0f, castMin, castMax);
    // crossing() appends, and when it returns false this stays empty, which does not mean nothing
    // is near.
    candidates_.clear();
    return nearby_.crossing(from.getOrigin(), to.getOrigin(), castMin, castMax, candidates_);
}

void ShortSweep::copyHit(const btCollisionWorld::ClosestConvexResultCallback& from,
                         btCollisionWorld::ClosestConvexResultCallback& to) {
    to.m_closestHitFraction = from.m_closestHitFraction;
    to.m_hitCollisionObject = from.m_hitCollisionObject;
    to.m_hitNormalWorld = from.m_hitNormalWorld;
    to.m_hitPointWorld = from.m_hitPointWorld;
}

}  // namespace parkade::physics
