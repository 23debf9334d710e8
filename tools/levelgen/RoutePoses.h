#pragma once
#include <vector>

#include "Geometry.h"
#include "game/LevelData.h"

namespace parkade::levelgen {

// The car's origin at even steps along a reference route, facing its nose (so backwards on a
// reversed segment).
struct RoutePose {
    V2 centre;
    float yaw;
    float along;  // route distance
    bool reverse;
};

std::vector<RoutePose> routePoses(const std::vector<LevelWaypoint>& route, float step);

}  // namespace parkade::levelgen
