#pragma once
// Plane geometry of the generator: points are (x, z) of the ground, angles are yaws in degrees
// (+ turns +z towards +x), as in the level file.
#include <cmath>
#include <glm/vec2.hpp>

namespace parkade::levelgen {

using V2 = glm::vec2;

inline constexpr float kPi = 3.14159265358979f;
inline float radians(float deg) {
    return deg * kPi / 180.0f;
}

// Unit vector a car with this yaw drives along.
inline V2 heading(float yaw) {
    return {std::sin(radians(yaw)), std::cos(radians(yaw))};
}
// Unit vector towards the car's own +x side.
inline V2 sideways(float yaw) {
    return {std::cos(radians(yaw)), -std::sin(radians(yaw))};
}
inline float yawOf(V2 direction) {
    return std::atan2(direction.x, direction.y) * 180.0f / kPi;
}

struct Pose2 {
    V2 p{0.f};
    float yaw = 0;
};

// Coordinates relative to a pose: u towards its +x side, v along its heading.
struct Frame2 {
    Pose2 origin;
    V2 at(float u, float v) const {
        return origin.p + u * sideways(origin.yaw) + v * heading(origin.yaw);
    }
    float yaw(float localYaw) const { return origin.yaw + localYaw; }
};

}  // namespace parkade::levelgen
