#pragma once

namespace parkade {

// Steering from keys, which are only on or off: held, the steering turns towards full lock over
// `rampSeconds`; released, it comes back to centre at the same rate, as a wheel under the hands
// would. Full lock shrinks at speed, so a tap on the motorway does not throw the car sideways.
class KeySteering {
public:
    static constexpr float kRampSeconds = 0.3f;  // centre to full lock, and back

    // `direction`: -1 left, 0 none, +1 right. `seconds`: this frame. Returns the steering now.
    float update(int direction, float seconds, float speedKmh);
    float steer() const { return steer_; }
    // The lock keys may reach at a speed: full to 20 km/h, down to 0.6 from 70 km/h.
    static float lockAt(float speedKmh);

private:
    float steer_ = 0.f;
};

}  // namespace parkade
