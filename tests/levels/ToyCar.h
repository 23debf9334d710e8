#pragma once
// A bicycle-model car for the route follower's and the player-pace driver's tests: its origin sits
// half a wheelbase ahead of its rear axle, and its pedals act the way the game's vehicle does at
// parking pace.
#include <algorithm>
#include <cmath>

#include "game/RouteFollower.h"

namespace parkade::testing {

struct ToyCar {
    static constexpr float kPi = 3.14159265358979f;
    static constexpr float kDt = 1.0f / 60.0f;

    BotCarGeometry geometry{2.8f, 33.0f, 1.0f, 18.0f};
    glm::vec2 rear{0.f};
    float yaw = 0;  // degrees
    float speed = 0;
    float wheel = 0;  // degrees, turning towards the pedal's ask at the geometry's rate

    static ToyCar at(glm::vec2 origin, float yaw) {
        ToyCar c;
        c.yaw = yaw;
        c.rear = origin - c.heading() * (0.5f * c.geometry.wheelBase);
        return c;
    }
    glm::vec2 heading() const { return {std::sin(yaw * kPi / 180), std::cos(yaw * kPi / 180)}; }
    BotCarState state() const {
        return {rear + heading() * (0.5f * geometry.wheelBase), yaw, speed};
    }
    void step(const VehicleControls& c) {
        if (c.brake > 0) {
            const float slow = 8.0f * c.brake * kDt;
            speed = std::fabs(speed) <= slow ? 0 : speed - std::copysign(slow, speed);
        } else if (c.throttle != 0) {
            speed += 3.0f * c.throttle * kDt;
        } else {
            speed = std::fabs(speed) < 0.4f ? 0 : speed - std::copysign(0.8f * kDt, speed);
        }
        const float turn = geometry.steerRateDeg * kDt;
        wheel += std::clamp(c.steer * geometry.maxSteerDeg - wheel, -turn, turn);
        yaw += speed * std::tan(wheel * kPi / 180) / geometry.wheelBase * kDt * 180 / kPi;
        rear += heading() * speed * kDt;
    }
};

}  // namespace parkade::testing
