#pragma once
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace parkade {

// Whether two turned rectangles on the ground overlap (separating axes). A rectangle is its
// centre (x, z), its half sizes along its own x and z, and its yaw; `axisX` and `axisZ` give a
// yaw's own x and z directions, so each caller keeps its own float arithmetic.
template <class Rect, class AxisX, class AxisZ>
bool rectanglesOverlap(const Rect& a, const Rect& b, AxisX axisX, AxisZ axisZ) {
    const glm::vec2 d = b.centre - a.centre;
    const glm::vec2 axes[4] = {axisX(a.yaw), axisZ(a.yaw), axisX(b.yaw), axisZ(b.yaw)};
    for (const glm::vec2& n : axes) {
        const float ra = a.half.x * std::fabs(glm::dot(axisX(a.yaw), n)) +
                         a.half.y * std::fabs(glm::dot(axisZ(a.yaw), n));
        const float rb = b.half.x * std::fabs(glm::dot(axisX(b.yaw), n)) +
                         b.half.y * std::fabs(glm::dot(axisZ(b.yaw), n));
        if (std::fabs(glm::dot(d, n)) > ra + rb) return false;
    }
    return true;
}

}  // namespace parkade
