#pragma once
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "game/LevelData.h"

namespace parkade::levelgen {

struct GeneratorError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Makes the game's levels from one seed: the same seed gives the same levels, byte for byte.
// Every level is proved drivable (see ClearanceCheck) before it is handed out. After the first
// ten, a pool of candidates is measured (LevelMeasure), repeats are dropped and the rest are put
// in order of difficulty.
class LevelGenerator {
public:
    static constexpr std::uint32_t kDefaultSeed = 20261223;

    explicit LevelGenerator(std::uint32_t seed = kDefaultSeed) : seed_(seed) {}

    std::vector<LevelDef> generate() const;
    // The candidate planned for one index. Throws GeneratorError naming the level when no
    // variation of it passes the checks.
    LevelDef level(int index) const;

private:
    static LevelDef levelFrom(std::uint32_t seed, int index);

    std::uint32_t seed_;
};

}  // namespace parkade::levelgen
