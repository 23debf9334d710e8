#include <gtest/gtest.h>

#include "platform/physicsscene/ParkingSensors.h"

namespace parkade {
namespace {

// Beeps come faster as the gap closes, turn continuous under 0.3 m and stop beyond the range;
// the bars light green, amber, red from the range, 1.2 m and 0.5 m in.
TEST(ParkingSensors, BeepIntervalAndBarsByDistance) {
    const struct {
        float metres;
        float interval;  // 0: none (continuous under 0.3 m, silent past the range)
        int bars;
    } cases[] = {
        {3.0f, 0.f, 0},    {2.5f, 0.8f, 1},  {1.4f, 0.46f, 1}, {1.2f, 0.398f, 2},
        {0.5f, 0.182f, 3}, {0.3f, 0.12f, 3}, {0.29f, 0.f, 3},  {0.f, 0.f, 3},
    };
    float previous = 1.f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metres);
        const float interval = ParkingSensors::intervalFor(c.metres, 2.5f);
        EXPECT_NEAR(interval, c.interval, 0.005f);
        if (interval > 0) {
            EXPECT_LT(interval, previous) << "faster as the gap closes";
            previous = interval;
        }
        EXPECT_EQ(ParkingSensors::barsFor(c.metres, 2.5f), c.bars);
    }
    EXPECT_EQ(ParkingSensors::barsFor(std::nullopt, 2.5f), 0);
}

}  // namespace
}  // namespace parkade
