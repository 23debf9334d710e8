// The order of the levels after the first ten: by the player-pace driver's measured time where it
// was measured,
// with each mechanic's first level placed where it fits the curve, never exempt from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LevelOrder.h"

namespace parkade::levelgen {
namespace {

Candidate level(float seconds, float difficulty, BayShape bay, bool intro = false) {
    Candidate c;
    c.m.playerTime = seconds;
    c.m.difficulty = difficulty;
    c.m.bay = bay;
    c.m.gearChanges = bay == BayShape::PerpReverse ? 1 : 0;
    // The layout's own estimate is far off, longest where the driver was quickest: an order made
    // on it would drop the time again and again.
    c.m.driveTime = 90.0f - seconds;
    c.intro = intro;
    c.level.parTime = seconds;  // tells the levels apart in messages
    return c;
}

// The player-pace time as measured, or the estimate where it was not.
float seconds(const Candidate& c) {
    return LevelOrder::paceTime(c.m);
}

// Twenty levels climbing 7 % a step in time and score, bays mixed, some reversed into (one of
// them shorter than the first level of reversing), one not measured, and the first level of
// reversing: short, and harder than its length says.
std::vector<Candidate> pool() {
    std::vector<Candidate> out;
    for (int i = 0; i < 20; ++i) {
        const float f = std::pow(1.07f, static_cast<float>(i));
        const bool reversed = i == 1 || i == 9 || i == 13 || i == 17;
        const BayShape bay = reversed ? BayShape::PerpReverse
                             : i % 2  ? BayShape::PerpForward
                                      : BayShape::Straight;
        out.push_back(level(20.0f * f, 10.0f * f, bay));
    }
    out[11].m.playerTime = 0;     // no row: its estimate stands in
    out[11].m.driveTime = 57.0f;  // the bot's estimate: about 43 s at a player's pace
    out.push_back(level(22.0f, 16.0f, BayShape::PerpReverse, true));
    return out;
}

TEST(LevelOrder, HoldsThePlayersTimeAndTheScoreWithTheFirstLevelsInIt) {
    const std::vector<Candidate> order = LevelOrder().arrange(pool(), 16);
    ASSERT_EQ(order.size(), 16u);
    const auto intro =
        std::find_if(order.begin(), order.end(), [](const auto& c) { return c.intro; });
    ASSERT_NE(intro, order.end()) << "the first level of reversing is always kept";
    for (std::size_t i = 1; i < order.size(); ++i) {
        const Candidate &a = order[i - 1], &b = order[i];
        SCOPED_TRACE("place " + std::to_string(i) + ", after the level of par " +
                     std::to_string(a.level.parTime));
        EXPECT_GE(seconds(b), 0.85f * seconds(a));
        EXPECT_GE(b.m.difficulty, 0.85f * a.m.difficulty);
        EXPECT_FALSE(i >= 3 && a.m.bay == b.m.bay && order[i - 2].m.bay == b.m.bay &&
                     order[i - 3].m.bay == b.m.bay)
            << "four bays of one kind in a row";
        // No level reverses before the first level of reversing.
        EXPECT_FALSE(b.m.gearChanges > 0 && !b.intro &&
                     order.begin() + static_cast<long>(i) < intro);
    }
    EXPECT_FALSE(order.front().m.gearChanges > 0 && !order.front().intro);
}

TEST(LevelOrder, RelaxesTheTimeOnlyWhenThePoolCannotFillTheCurve) {
    // Every level a third shorter than the one before in time, longer in score: no two can follow
    // each other within the rule, so the order can only be had by allowing more.
    std::vector<Candidate> steep;
    for (int i = 0; i < 6; ++i) {
        const float f = std::pow(1.5f, static_cast<float>(i));
        steep.push_back(
            level(60.0f / f, 10.0f * f, i % 2 ? BayShape::PerpForward : BayShape::Straight));
    }
    float allowed = 0;
    EXPECT_EQ(LevelOrder().arrange(steep, 6, &allowed).size(), 6u);
    EXPECT_GT(allowed, 0.3f);
    LevelOrder().arrange(pool(), 16, &allowed);
    EXPECT_LT(allowed, 0.15f);
}

}  // namespace
}  // namespace parkade::levelgen
