#include "scenes/RoofEdges.h"

#include <cmath>

namespace parkade {

namespace {

constexpr float kOnBorder = 0.05f;  // m: how near the border the zone's outer face must be

}  // namespace

std::optional<Vec3> roofEdgeSide(const LevelDef& level, const LevelVolume& zone) {
    // Only zones square to the ground: a quarter turn swaps the box's x and z.
    const float turns = zone.yaw / 90.f;
    if (std::abs(turns - std::round(turns)) > 1e-3f) return std::nullopt;
    const bool swapped = static_cast<int>(std::lround(turns)) % 2 != 0;
    const float sx = swapped ? zone.size.z : zone.size.x, sz = swapped ? zone.size.x : zone.size.z;
    const float hx = level.groundWidth * 0.5f, hz = level.groundLength * 0.5f;
    const Vec3& c = zone.centre;
    // Along an x side it must cover most of the side; along a z side likewise.
    if (std::abs(std::abs(c.x) + sx * 0.5f - hx) < kOnBorder && sz >= level.groundLength * 0.75f)
        return Vec3(c.x > 0 ? 1.f : -1.f, 0, 0);
    if (std::abs(std::abs(c.z) + sz * 0.5f - hz) < kOnBorder && sx >= level.groundWidth * 0.75f)
        return Vec3(0, 0, c.z > 0 ? 1.f : -1.f);
    return std::nullopt;
}

bool isRooftop(const LevelDef& level) {
    for (const LevelVolume& z : level.loseZones)
        if (roofEdgeSide(level, z)) return true;
    return false;
}

}  // namespace parkade
