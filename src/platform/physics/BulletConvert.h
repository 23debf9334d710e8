/*
 * Converts vectors, quaternions and poses between glm and Bullet, with no change of axes or units.
 */
#pragma once
// Internal: glm <-> Bullet. Never include from a header game code sees.
#include <LinearMath/btTransform.h>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace parkade::physics {

inline btVector3 toBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 fromBt(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion toBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
// glm's constructor takes w first, Bullet's takes it last.
inline Quat fromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

// Normalizing strips any scale from the rotation; glm turns a zero quaternion into identity.
inline btTransform toBt(const Pose& p) {
    return btTransform(toBt(glm::normalize(p.rotation)), toBt(p.position));
}
inline Pose fromBt(const btTransform& t) {
    return {fromBt(t.getOrigin()), fromBt(t.getRotation())};
}

}  // namespace parkade::physics
