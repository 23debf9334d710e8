// The level bot wins every level in headless physics: the layouts are drivable as generated,
// and the bot, the behaviours and the physics agree on what "parked" means.
#include <gtest/gtest.h>

#include <algorithm>

#include "BotRun.h"
#include "game/LevelData.h"

namespace parkade::testing {
namespace {

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, BotParksWithoutTouchingAnything) {
    const int level = GetParam();
    // Each level with one car, the four in turn, so every car meets every kind of level.
    const int car = (level - 1) % 4;
    const BotRun run = runLevelWithBot(level, car, 240.0);
    EXPECT_EQ(run.outcome, BotRun::Outcome::Won)
        << "level " << level << " with car " << car << ": " << run.describe();
}

// A second chance puts the car on a checkpoint's restart mark; the bot picks the route up there.
TEST(SecondChance, BotParksFromEitherRestartMark) {
    for (const int level : {12, 50, 77, 95, 131})
        for (const int mark : {1, 2}) {
            const BotRun run = runLevelWithBot(level, level % 4, 240.0, mark);
            EXPECT_EQ(run.outcome, BotRun::Outcome::Won)
                << "level " << level << " from restart mark " << mark << ": " << run.describe();
        }
}

// A car drives across the junction just as the bot gets there: on the first level where it is
// the first thing in the way, the bot holds back until the car has passed and touches nothing.
TEST(CrossingCar, BotWaitsForItAndTouchesNothing) {
    const std::vector<LevelDef> levels = loadLevels(PARKADE_LEVELS_FILE);
    const auto first = std::find_if(levels.begin(), levels.end(), [](const LevelDef& l) {
        return !l.movers.empty() && l.movers.front().kind == MoverKind::Car;
    });
    ASSERT_NE(first, levels.end()) << "no level has a crossing car";
    const int level = static_cast<int>(first - levels.begin()) + 1;
    for (const int car : {0, 1, 2, 3}) {
        const BotRun run = runLevelWithBot(level, car, 240.0);
        EXPECT_EQ(run.outcome, BotRun::Outcome::Won)
            << "level " << level << " with car " << car << ": " << run.describe();
        // It cruises at over 2 m/s: nearly stopping on the way was the wait.
        EXPECT_LT(run.slowest, 0.6f) << "level " << level << " with car " << car;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::Range(1, kLevelCount + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace parkade::testing
