/*
 * Scales the engine's raw 32-bit draws to ranges with plain arithmetic, taking one draw per call.
 */
#include "Random.h"

namespace parkade::levelgen {

float Random::uniform(float lo, float hi) {
    const double unit = static_cast<double>(engine_()) / 4294967296.0;  // [0, 1)
    return static_cast<float>(lo + (hi - lo) * unit);
}

int Random::between(int lo, int hi) {
    const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
    // From 1 to 6, a draw of 2^31 gives 1 + 3.
    return lo + static_cast<int>(static_cast<std::uint64_t>(engine_()) * span >> 32);
}

bool Random::chance(float probability) {
    return uniform(0.0f, 1.0f) < probability;
}

}  // namespace parkade::levelgen
