/*
 * Judges how a car stands in a parking bay by moving its pose into the bay's own frame, where x
 * runs across the bay and z along it.
 */
#include "game/BayFit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace parkade {

BayFit BayFit::measure(const Vec3& carPosition, const Quat& carRotation, const Vec3& halfExtents,
                       const Vec3& bayPosition, const Quat& bayRotation, const Vec3& baySize) {
    const Quat toBay = glm::inverse(bayRotation);
    const Quat carInBay = toBay * carRotation;
    const Vec3 centre = toBay * (carPosition - bayPosition);
    BayFit fit;
    // Flat on the ground: a car on a slope or rocking on its springs is judged by its shadow.
    const Vec3 nose = carInBay * Vec3(0, 0, 1);
    // Absolute values fold the heading into 0 to 90 degrees, so driving in nose first or tail
    // first scores alike.
    fit.angle = glm::degrees(std::atan2(std::abs(nose.x), std::abs(nose.z)));
    fit.offset = std::abs(centre.x);
    const float halfWidth = baySize.x * 0.5f;
    const float halfLength = baySize.z * 0.5f;
    for (const float sx : {-1.f, 1.f})
        for (const float sz : {-1.f, 1.f}) {
            const Vec3 corner = centre + carInBay * Vec3(sx * halfExtents.x, 0, sz * halfExtents.z);
            // Keeps the worst corner: in a bay 2.5 wide, a corner at x = 1.4 is 1.4 - 1.25 = 0.15
            // over.
            fit.overLines = std::max(
                {fit.overLines, std::abs(corner.x) - halfWidth, std::abs(corner.z) - halfLength});
        }
    return fit;
}

std::string BayFit::text() const {
    char out[48];
    std::snprintf(out, sizeof out, "ANGLE %.0f\u00b0   OFFSET %.2f m", std::round(angle), offset);
    return out;
}

}  // namespace parkade
