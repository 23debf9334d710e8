#pragma once
// World space is Y-up, angles in degrees. Euler angles compose roll (z) first, then pitch about x,
// then yaw about the world vertical; positive yaw turns +z towards +x and positive pitch turns +z
// downwards. Both are right-handed rotations, so glm's angleAxis gives them directly.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace parkade {

using Vec3 = glm::vec3;
using Quat = glm::quat;

struct Euler {
    float pitch = 0;  // about x
    float yaw = 0;    // about y
    float roll = 0;   // about z
};

Quat quatFromEuler(const Euler& e);
Euler eulerFromQuat(const Quat& q);  // each angle in [0, 360), as an editor would show it
float wrapDegrees360(float deg);     // into [0, 360)
float wrapDegrees180(float deg);     // into [-180, 180]
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
inline Vec3 forwardOf(const Quat& q) {
    return q * Vec3(0, 0, 1);
}

}  // namespace parkade
