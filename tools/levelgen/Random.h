#pragma once
#include <cstdint>
#include <random>

namespace parkade::levelgen {

// The generator's dice. Draws map std::mt19937's raw 32-bit output by hand, because the standard
// distributions may differ between library implementations and the level file must not.
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    float uniform(float lo, float hi);
    int between(int lo, int hi);  // both ends included
    bool chance(float probability);
    float sign() { return chance(0.5f) ? 1.0f : -1.0f; }
    // Dice of their own, seeded from this stream's next draw without taking it: a feature can
    // roll without moving every draw after it.
    Random fork(std::uint32_t salt) const {
        std::mt19937 copy = engine_;
        return Random(static_cast<std::uint32_t>(copy()) ^ salt);
    }

private:
    std::mt19937 engine_;
};

}  // namespace parkade::levelgen
