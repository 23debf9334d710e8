/*
 * Grows a centre line piece by piece, each starting from the last sample's pose, and reads poses
 * back by distance. Samples answer position lookups while pieces keep each turn and radius, so
 * both lists must grow together.
 */
#include "CoursePath.h"

#include <algorithm>

namespace parkade::levelgen {

namespace {
constexpr float kSampleStep = 0.25f;  // metres
}

CoursePath::CoursePath(Pose2 start) {
    samples_.push_back({0.0f, start});
}

void CoursePath::straight(float length) {
    const Sample first = samples_.back();
    // Rounding up keeps steps within kSampleStep and ends exactly on the piece's end: 4.1 m gives
    // 17 steps of about 0.24 m.
    const int n = std::max(1, static_cast<int>(std::ceil(length / kSampleStep)));
    for (int i = 1; i <= n; ++i) {
        const float d = length * static_cast<float>(i) / static_cast<float>(n);
        samples_.push_back(
            {first.s + d, {first.pose.p + d * heading(first.pose.yaw), first.pose.yaw}});
    }
    pieces_.push_back({first.s, first.s + length, 0, 0});
}

void CoursePath::arc(float radius, float degrees) {
    const Sample first = samples_.back();
    const float side = degrees > 0 ? 1.0f : -1.0f;
    const V2 centre = first.pose.p + side * radius * sideways(first.pose.yaw);
    const float length = radius * radians(std::fabs(degrees));
    const int n = std::max(1, static_cast<int>(std::ceil(length / kSampleStep)));
    for (int i = 1; i <= n; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n);
        // Yaw is not wrapped at a full circle, so at() can blend neighbouring samples linearly.
        const float yaw = first.pose.yaw + degrees * f;
        samples_.push_back({first.s + length * f, {centre - side * radius * sideways(yaw), yaw}});
    }
    pieces_.push_back({first.s, first.s + length, degrees, radius});
}

Pose2 CoursePath::at(float s) const {
    if (s <= 0) return samples_.front().pose;
    if (s >= length()) return samples_.back().pose;
    auto it = std::lower_bound(samples_.begin(), samples_.end(), s,
                               [](const Sample& a, float v) { return a.s < v; });
    // The early returns keep s strictly inside the path, so a previous sample exists and a.s < s
    // <= b.s keeps the divisor above zero.
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    const float f = (s - a.s) / (b.s - a.s);
    return {a.pose.p + f * (b.pose.p - a.pose.p), a.pose.yaw + f * (b.pose.yaw - a.pose.yaw)};
}

float CoursePath::radiusAt(float s) const {
    // Both ends count, so at a joint the earlier piece wins.
    for (const Piece& p : pieces_)
        if (s >= p.s0 && s <= p.s1) return p.radius;
    return 0;
}

}  // namespace parkade::levelgen
