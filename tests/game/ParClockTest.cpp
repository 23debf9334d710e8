// The score of a won level: stars for parking, for beating par and for a clean, square park.
#include <gtest/gtest.h>

#include "game/ParClock.h"

namespace parkade {
namespace {

TEST(ParClock, StarsCountParkingParAndASquareCleanPark) {
    BayFit square;  // centred and straight
    BayFit crooked;
    crooked.angle = 12;
    BayFit over;
    over.overLines = 0.3f;
    struct Case {
        float seconds, par;
        bool touched;
        std::optional<BayFit> fit;
        int stars;
        const char* missed;
    } cases[] = {
        {20, 30, false, square, 3, "CLEAN AND SQUARE!"},
        {30, 30, false, square, 3, "CLEAN AND SQUARE!"},  // par itself still counts
        {31, 30, false, square, 2, "MISSED: OVER PAR"},
        {20, 30, true, square, 2, "MISSED: TOUCHED SOMETHING"},
        {20, 30, false, crooked, 2, "MISSED: NOT SQUARE"},
        {20, 30, false, over, 2, "MISSED: OVER THE LINES"},
        {31, 30, true, over, 1, "MISSED: OVER PAR  \u00b7  TOUCHED SOMETHING"},
        {31, 30, false, crooked, 1, "MISSED: OVER PAR  \u00b7  NOT SQUARE"},
        // A level without a bay judges what it can.
        {20, 30, false, std::nullopt, 3, "CLEAN AND SQUARE!"},
        {20, 30, true, std::nullopt, 2, "MISSED: TOUCHED SOMETHING"},
    };
    for (const Case& c : cases) {
        const ParClock::Attempt a{c.seconds, c.par, c.touched, c.fit};
        EXPECT_EQ(ParClock::starsFor(a), c.stars) << c.missed;
        EXPECT_EQ(ParClock::missedText(a), c.missed);
    }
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
