#include <gtest/gtest.h>

#include <cmath>

#include "platform/physicsscene/KeySteering.h"

namespace parkade {
namespace {

constexpr float kFrame = 1.f / 60.f;

// Holds `direction` for `seconds` at 60 frames a second.
float hold(KeySteering& keys, int direction, float seconds, float speedKmh = 0.f) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) keys.update(direction, kFrame, speedKmh);
    return keys.steer();
}

TEST(KeySteering, RampsToFullLockAndBackToCentreInAboutAThirdOfASecond) {
    KeySteering keys;
    EXPECT_NEAR(hold(keys, 1, 0.15f), 0.5f, 0.03f) << "half way after half the ramp";
    EXPECT_NEAR(hold(keys, 1, 0.15f), 1.f, 1e-5f);
    EXPECT_NEAR(hold(keys, 1, 1.f), 1.f, 1e-5f) << "held on, it stays at full lock";
    EXPECT_NEAR(hold(keys, 0, 0.15f), 0.5f, 0.03f) << "released, it comes back at the same rate";
    EXPECT_NEAR(hold(keys, 0, 0.15f), 0.f, 1e-5f);
    // From full right to full left: through the centre, over twice the ramp.
    hold(keys, 1, 0.3f);
    EXPECT_NEAR(hold(keys, -1, 0.3f), 0.f, 0.03f);
    EXPECT_NEAR(hold(keys, -1, 0.3f), -1.f, 1e-5f);
}

TEST(KeySteering, TheSameRampAtAnyFrameRate) {
    for (const float hz : {30.f, 144.f}) {
        SCOPED_TRACE(hz);
        KeySteering keys;
        // A sixth of a second is whole frames at both rates: 5 and 24.
        const int frames = static_cast<int>(std::lround(hz / 6.f));
        for (int i = 0; i < frames; ++i) keys.update(1, 1.f / hz, 0.f);
        EXPECT_NEAR(keys.steer(), (1.f / 6.f) / KeySteering::kRampSeconds, 1e-4f);
    }
}

TEST(KeySteering, LessLockAtSpeed) {
    const struct {
        float kmh, lock;
    } cases[] = {{0, 1.f}, {20, 1.f}, {-20, 1.f}, {45, 0.8f}, {70, 0.6f}, {150, 0.6f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kmh);
        EXPECT_NEAR(KeySteering::lockAt(c.kmh), c.lock, 1e-5f);
        KeySteering keys;
        EXPECT_NEAR(hold(keys, -1, 1.f, c.kmh), -c.lock, 1e-5f);
    }
}

}  // namespace
}  // namespace parkade
