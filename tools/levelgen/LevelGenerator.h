#pragma once
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "BotTable.h"
#include "game/LevelData.h"

namespace parkade::levelgen {

struct GeneratorError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One level the generator can offer, as the game will read it.
struct PoolLevel {
    LevelDef level;
    bool intro = false;  // the first level of a mechanic
};

// What a generation leaned on besides the seed.
struct GeneratorReport {
    int unmeasured = 0;  // candidates with no row in the bot's table: their time is estimated
    int lost = 0;  // candidates the bot did not win with every car, or only by a hair: left out
    float timeDrop = 0;  // the largest drop of the bot's time the order had to allow
};

// Makes the game's levels from one seed: the same seed gives the same levels, byte for byte.
// A level is made by stages, each a function of what the one before made: the plan
// (planLevel), the course (CourseBuilder::lay), the lot at its end (ParkingLot::lay), the
// layout placed on its ground, the target's post, the movers' timing and the par. The
// ClearanceCheck proves it drivable, or it is made again roomier. The first ten levels are
// fixed in plan order; for the places after them every plan index offers a candidate, most two
// more from other streams. The pool is read back through the file format, measured
// (LevelMeasure, with the bot's and the player-pace driver's runs from BotTable), stripped of
// levels the bot did not win cleanly or a player could not win in three tries and of repeats,
// and put on the curve by LevelOrder. Each level's par is then its player-pace time with a
// share on top that tightens along the curve.
class LevelGenerator {
public:
    static constexpr std::uint32_t kDefaultSeed = 20261223;
    // The first levels teach the controls in a fixed order; the rest are put in order.
    static constexpr int kFixedLevels = 10;

    // `bot`: the bot's measured runs (may be null: every time is then estimated).
    explicit LevelGenerator(std::uint32_t seed = kDefaultSeed, const BotTable* bot = nullptr)
        : seed_(seed), bot_(bot) {}

    std::vector<LevelDef> generate(GeneratorReport* report = nullptr) const;
    // The fixed first levels, then every candidate for the places after them, in plan order.
    std::vector<PoolLevel> pool() const;
    // The candidate planned for one index. Throws GeneratorError naming the level when no
    // variation of it passes the checks.
    LevelDef level(int index) const;

private:
    static LevelDef levelFrom(std::uint32_t seed, int index);

    std::uint32_t seed_;
    const BotTable* bot_;
};

}  // namespace parkade::levelgen
