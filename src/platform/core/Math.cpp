#include "platform/core/Math.h"

#include <cmath>

namespace parkade {

namespace {
constexpr float kDeg = 3.14159265358979f / 180.0f;
}

Quat quatFromEuler(const Euler& e) {
    const Quat yaw = glm::angleAxis(e.yaw * kDeg, Vec3(0, 1, 0));
    const Quat pitch = glm::angleAxis(e.pitch * kDeg, Vec3(1, 0, 0));
    const Quat roll = glm::angleAxis(e.roll * kDeg, Vec3(0, 0, 1));
    return glm::normalize(yaw * pitch * roll);
}

Euler eulerFromQuat(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // R = Ry(yaw) * Rx(pitch) * Rz(roll); read pitch from the forward vector's height.
    const glm::mat3 m = glm::mat3_cast(q);
    // Column-major: m[c][r]. Forward (col 2) = (cp*sy, -sp, cp*cy); up (col 1) y = cp*cr.
    const float sp = -m[2][1];
    Euler e;
    if (std::fabs(sp) < 0.99999f) {
        e.pitch = std::asin(sp) / kDeg;
        e.yaw = std::atan2(m[2][0], m[2][2]) / kDeg;
        e.roll = std::atan2(m[0][1], m[1][1]) / kDeg;
    } else {
        // Looking straight up or down: fold roll into yaw.
        e.pitch = sp > 0 ? 90.0f : -90.0f;
        e.yaw = std::atan2(-m[0][2], m[0][0]) / kDeg;
        e.roll = 0;
    }
    e.pitch = wrapDegrees360(e.pitch);
    e.yaw = wrapDegrees360(e.yaw);
    e.roll = wrapDegrees360(e.roll);
    return e;
}

float wrapDegrees360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

float wrapDegrees180(float deg) {
    float r = wrapDegrees360(deg);
    return r > 180.0f ? r - 360.0f : r;
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: x, y, z axes
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace parkade
