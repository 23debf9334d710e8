#pragma once
#include <cstdint>

namespace parkade {

// Freezing sets the scale to kFrozenScale, never 0: per-frame steps keep running while every timed
// wait and delayed call counts scaled time and practically stops.
inline constexpr float kFrozenScale = 0.0001f;

struct GameTime {
    float frameDuration = 1.0f / 60.0f;  // unscaled seconds of the current frame
    float timeScale = 1.0f;
    double gameTime = 0;  // sum of scaled frame times, seconds
    double realTime = 0;  // sum of unscaled frame times, seconds
    std::uint64_t frame = 0;

    float scaledDelta() const { return frameDuration * timeScale; }
};

}  // namespace parkade
