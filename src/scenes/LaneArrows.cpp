/*
 * Walks the route leg by leg and drops an arrow at each planned distance that falls on a forward
 * leg, turned along that leg.
 */
#include "scenes/LaneArrows.h"

#include <cmath>

namespace parkade {

std::vector<LevelMark> laneArrows(const LevelDef& level) {
    std::vector<LevelMark> out;
    const auto& route = level.route;
    float total = 0;
    for (std::size_t i = 1; i < route.size(); ++i)
        total += std::hypot(route[i].x - route[i - 1].x, route[i].z - route[i - 1].z);
    float travelled = 0, next = kArrowClearStart;
    // The planned distance carries over between legs, so spacing runs on round corners. On a
    // forward route of 30 m, arrows fall at 5 and 15 m; 25 m lies beyond the limit of 21.
    for (std::size_t i = 1; i < route.size(); ++i) {
        const float dx = route[i].x - route[i - 1].x, dz = route[i].z - route[i - 1].z;
        const float length = std::hypot(dx, dz);
        if (length < 1e-4f) continue;
        // A leg driven backwards gets no arrow, and neither does the next one's start.
        if (route[i].reverse) {
            travelled += length;
            next = std::max(next, travelled + kArrowClearStart);
            continue;
        }
        const float yaw = std::atan2(dx, dz) * 57.2957795f;
        for (; next <= travelled + length && next <= total - kArrowClearEnd;
             next += kArrowSpacing) {
            const float t = (next - travelled) / length;
            out.push_back({route[i - 1].x + dx * t, route[i - 1].z + dz * t, yaw});
        }
        travelled += length;
    }
    return out;
}

}  // namespace parkade
