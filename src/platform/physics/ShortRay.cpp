/*
 * Casts the ray at each nearby candidate separately and merges the answers into the nearest hit,
 * leaving `result` alone until that answer is certain.
 */
#include "platform/physics/ShortRay.h"

namespace parkade::physics {

bool ShortRay::cast(const btVector3& from, const btVector3& to, SolidRayCallback& result) {
    candidates_.clear();
    const btVector3 none(0, 0, 0);
    if (!nearby_.crossing(from, to, none, none, candidates_)) return false;
    btTransform fromTrans, toTrans;  // as btCollisionWorld::rayTest builds them
    fromTrans.setIdentity();
    fromTrans.setOrigin(from);
    toTrans.setIdentity();
    toTrans.setOrigin(to);
    SolidRayCallback best(from, to);
    bool tie = false;
    for (const btCollisionObject* candidate : candidates_) {
        auto* object = const_cast<btCollisionObject*>(candidate);
        // rayTestSingle applies no filter itself, so the caller's callback decides here.
        if (!result.needsCollision(object->getBroadphaseHandle())) continue;
        // A fresh callback per body lets an equal fraction show up; a shared one would already be
        // clipped to the nearest hit and could hide it.
        SolidRayCallback one(from, to);
        btCollisionWorld::rayTestSingle(fromTrans, toTrans, object, object->getCollisionShape(),
                                        object->getWorldTransform(), one);
        if (!one.hasHit()) continue;
        if (best.hasHit() && one.m_closestHitFraction == best.m_closestHitFraction) {
            tie = true;
        } else if (!best.hasHit() || one.m_closestHitFraction < best.m_closestHitFraction) {
            best.m_closestHitFraction = one.m_closestHitFraction;
            best.m_collisionObject = one.m_collisionObject;
            best.m_hitNormalWorld = one.m_hitNormalWorld;
            best.m_hitPointWorld = one.m_hitPointWorld;
            // A nearer hit voids an earlier tie: fractions 0.4, 0.4, 0.3 end at 0.3 with no tie.
            tie = false;
        }
    }
    if (tie) return false;
    // A miss gets here too, so returning true does not mean a hit.
    result.m_closestHitFraction = best.m_closestHitFraction;
    result.m_collisionObject = best.m_collisionObject;
    result.m_hitNormalWorld = best.m_hitNormalWorld;
    result.m_hitPointWorld = best.m_hitPointWorld;
    return true;
}

}  // namespace parkade::physics
