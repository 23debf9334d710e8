#include "CourseOverlap.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace parkade::levelgen {

namespace {

constexpr float kSliceGap = 0.5f;  // what lies between two slices a metre apart

float pointToSegment(V2 p, V2 a, V2 b) {
    const V2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * ab));
}

float cross(V2 a, V2 b) {
    return a.x * b.y - a.y * b.x;
}

float segmentGap(V2 a, V2 b, V2 c, V2 d) {
    const float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    const float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return 0;
    return std::min({pointToSegment(a, c, d), pointToSegment(b, c, d), pointToSegment(c, a, b),
                     pointToSegment(d, a, b)});
}

float halfWidth(const CourseOverlap::Slice& s) {
    return glm::length(s.right - s.left) * 0.5f;
}

}  // namespace

bool CourseOverlap::foldsOnto() const {
    constexpr float kHalfCircle = 1.5707963f;
    for (std::size_t i = 0; i < slices_.size(); ++i)
        for (std::size_t j = i + 1; j < slices_.size(); ++j) {
            const Slice &a = slices_[i], &b = slices_[j];
            // Within half a circle of their joint width the course cannot have turned back: the
            // slices of one bend converge on its inside and that is no fault.
            const float span = halfWidth(a) + halfWidth(b) + safe_ + kSliceGap;
            if (b.s - a.s < kHalfCircle * span) continue;
            if (segmentGap(a.left, a.right, b.left, b.right) < safe_ + kSliceGap) return true;
        }
    return false;
}

bool CourseOverlap::meets(V2 centre, float radius, float before) const {
    for (const Slice& s : slices_)
        if (s.s < before && pointToSegment(centre, s.left, s.right) < radius + safe_ + kSliceGap)
            return true;
    return false;
}

bool CourseOverlap::meetsBox(V2 centre, float yaw, V2 half, float before) const {
    // A long box is read as a row of discs no wider than it.
    const bool alongLonger = half.y >= half.x;
    const float length = alongLonger ? half.y : half.x, width = alongLonger ? half.x : half.y;
    const V2 axis = alongLonger ? heading(yaw) : sideways(yaw);
    const int n = std::max(1, static_cast<int>(std::ceil(length / std::max(width, 0.25f))));
    const float step = 2.0f * length / static_cast<float>(n);
    const float radius = std::hypot(step * 0.5f, width);
    for (int i = 0; i < n; ++i) {
        const float t = -length + step * (static_cast<float>(i) + 0.5f);
        if (meets(centre + t * axis, radius, before)) return true;
    }
    return false;
}

}  // namespace parkade::levelgen
