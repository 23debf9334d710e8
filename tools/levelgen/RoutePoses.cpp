/*
 * Walks the route segment by segment, each taking its direction from its two ends and its gear
 * from the later one.
 */
#include "RoutePoses.h"

#include <glm/geometric.hpp>

namespace parkade::levelgen {

std::vector<RoutePose> routePoses(const std::vector<LevelWaypoint>& route, float step) {
    std::vector<RoutePose> out;
    float along = 0;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const V2 a(route[i - 1].x, route[i - 1].z), b(route[i].x, route[i].z);
        const float length = glm::length(b - a);
        if (length < 1e-4f) continue;  // a repeated point has no direction
        const V2 dir = (b - a) / length;
        const float yaw = yawOf(route[i].reverse ? -dir : dir);
        // Sampling restarts at each segment's first point and leaves out its end: 2.5 m at step 1
        // gives 0, 1 and 2.
        for (float t = 0; t < length; t += step)
            out.push_back({a + dir * t, yaw, along + t, route[i].reverse});
        along += length;
    }
    return out;
}

}  // namespace parkade::levelgen
