#include "camera/test.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace parkade {

Vec3 test::slerp(const Vec3& a, const Vec3& b, float f) {
    f = std::clamp(f, 0.f, 1.f);
    const float la = glm::length(a), lb = glm::length(b);
    const float length = la + (lb - la) * f;
    // With a zero-length end there is no direction to turn: blend the points straight.
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * f;
    const Vec3 da = a / la, db = b / lb;
    const float angle = std::acos(std::clamp(glm::dot(da, db), -1.f, 1.f));
    if (angle < 1e-6f) return da * length;
    Vec3 axis = glm::cross(da, db);
    // Opposite ends span no plane; turn over the top (about an axis square to a and to up).
    if (glm::length(axis) < 1e-6f) {
        axis = glm::cross(da, Vec3(0, 1, 0));
        if (glm::length(axis) < 1e-6f) axis = glm::cross(da, Vec3(1, 0, 0));
    }
    return glm::angleAxis(angle * f, glm::normalize(axis)) * da * length;
}

void test::onStart() {
    startTime = static_cast<float>(time().gameTime);
}

void test::onFrame() {
    if (!sunrise || !sunset || journeyTime <= 0) return;
    const Vec3 r = sunrise->position(), s = sunset->position();
    const Vec3 centre = (r + s) * 0.5f - Vec3(0, 0, 1);
    const float f = (static_cast<float>(time().gameTime) - startTime) / journeyTime;
    object().setPosition(slerp(r - centre, s - centre, f) + centre);
}

void test::describe(Registry& r) {
    r.field("test", "sunrise", &test::sunrise);
    r.field("test", "sunset", &test::sunset);
}

}  // namespace parkade
