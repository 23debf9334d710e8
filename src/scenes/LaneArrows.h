#pragma once
#include <vector>

#include "game/LevelData.h"

namespace parkade {

// Where the painted arrows of a level's lane go: along the forward legs of its route, evenly
// spaced, pointing the way to drive; none under the car at the start, none in the last metres
// before the bay (the bay's own paint says the rest), none on legs driven backwards.
std::vector<LevelMark> laneArrows(const LevelDef& level);

inline constexpr float kArrowSpacing = 10.f;  // m along the route
inline constexpr float kArrowClearStart = 5.f;
inline constexpr float kArrowClearEnd = 9.f;

}  // namespace parkade
