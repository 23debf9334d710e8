/*
 * Ramps an on/off key direction towards a speed-dependent lock, keeping the current steering
 * between calls.
 */
#include "platform/physicsscene/KeySteering.h"

#include <algorithm>
#include <cmath>

namespace parkade {

float KeySteering::lockAt(float speedKmh) {
    // At 45 km/h the share is 25 / 50 = 0.5, so the lock is 0.8; abs makes reversing count alike.
    const float share = std::clamp((std::abs(speedKmh) - 20.f) / 50.f, 0.f, 1.f);
    return 1.f - 0.4f * share;
}

float KeySteering::update(int direction, float seconds, float speedKmh) {
    const float target = static_cast<float>(std::clamp(direction, -1, 1)) * lockAt(speedKmh);
    // Negative time becomes 0, keeping the clamp bounds below in order.
    const float most = std::max(seconds, 0.f) / kRampSeconds;
    steer_ += std::clamp(target - steer_, -most, most);
    return steer_;
}

}  // namespace parkade
