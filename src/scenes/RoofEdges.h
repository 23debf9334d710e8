#pragma once
#include <optional>

#include "game/LevelData.h"

namespace parkade {

// A lose zone that runs along a whole side of the ground, its outer face on the border, is the
// edge of a rooftop lot rather than water; the file does not say which, the layout does.
// Returns the outward direction of that side (a unit vector along x or z), or nothing.
std::optional<Vec3> roofEdgeSide(const LevelDef& level, const LevelVolume& zone);

// A lot with any such edge stands on the roof of a multi-storey car park.
bool isRooftop(const LevelDef& level);

inline constexpr float kRooftopHeight = 12.f;  // m from the street up to the lot's deck

}  // namespace parkade
