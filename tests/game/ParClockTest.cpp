// The score of a won level: stars for parking, for beating par and for touching nothing.
#include <gtest/gtest.h>

#include "game/ParClock.h"

namespace parkade {
namespace {

TEST(ParClock, StarsCountParAndHits) {
    struct Case {
        float seconds, par;
        bool touched;
        int stars;
    } cases[] = {
        {20, 30, false, 3}, {30, 30, false, 3},  // par itself still counts
        {31, 30, false, 2}, {20, 30, true, 2},  {31, 30, true, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParClock::starsFor(c.seconds, c.par, c.touched), c.stars)
            << c.seconds << " s against " << c.par << (c.touched ? ", touched" : "");
}

TEST(ParClock, ClockReadsMinutesAndSeconds) {
    EXPECT_EQ(ParClock::clockText(0), "0:00");
    EXPECT_EQ(ParClock::clockText(59.9f), "0:59");
    EXPECT_EQ(ParClock::clockText(65), "1:05");
    EXPECT_EQ(ParClock::clockText(-3), "0:00");
    EXPECT_EQ(ParClock::starsText(2), "\u2605\u2605\u2606");
}

}  // namespace
}  // namespace parkade
