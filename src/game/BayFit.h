#pragma once
#include <string>

#include "platform/core/Math.h"

namespace parkade {

// How well a parked car sits in its bay, seen from above: the angle between the car's axis and
// the bay's (either way in), how far its centre is from the bay's centre line, and how far its
// footprint reaches past the painted lines.
struct BayFit {
    // A car this close to the bay's axis is parked square.
    static constexpr float kSquareDegrees = 5.0f;
    // Paint is this thick, and a car pressed against the target sinks into it by a few
    // centimetres: a footprint within this of the rectangle is still inside.
    static constexpr float kLineSlack = 0.05f;

    float angle = 0;      // degrees, 0 to 90
    float offset = 0;     // metres, the centre's distance from the centre line
    float overLines = 0;  // metres, the farthest corner's reach outside the bay; 0 inside

    bool inside() const { return overLines <= kLineSlack; }
    bool square() const { return angle <= kSquareDegrees; }

    // `halfExtents` of the car's box and `baySize` (full x and z) in their own frames.
    static BayFit measure(const Vec3& carPosition, const Quat& carRotation, const Vec3& halfExtents,
                          const Vec3& bayPosition, const Quat& bayRotation, const Vec3& baySize);

    // "ANGLE 3°   OFFSET 0.12 m"
    std::string text() const;
};

}  // namespace parkade
