// The bot's route follower against a plain kinematic car: it steers the right way forwards and
// backwards, stops to change gear, waits at a hold and creeps on past the route's end.
#include <gtest/gtest.h>

#include <cmath>

#include "game/RouteFollower.h"

namespace parkade {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDt = 1.0f / 60.0f;

// A bicycle-model car whose origin sits half a wheelbase ahead of its rear axle, with pedals
// that act the way the game's vehicle does at parking pace.
struct ToyCar {
    BotCarGeometry geometry{2.8f, 33.0f, 1.0f, 18.0f};
    glm::vec2 rear{0.f};
    float yaw = 0;  // degrees
    float speed = 0;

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
        const float wheel = c.steer * geometry.maxSteerDeg * kPi / 180;
        yaw += speed * std::tan(wheel) / geometry.wheelBase * kDt * 180 / kPi;
        rear += heading() * speed * kDt;
    }
};

float distanceToLine(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = glm::normalize(b - a);
    const glm::vec2 v = p - a;
    return std::fabs(v.x * d.y - v.y * d.x);
}

TEST(RouteFollower, SteersTowardsTheRouteForwardsAndBackwards) {
    // The route runs along x = 0; the car stands 1 m towards +x of it.
    RouteFollower forwards({{0, 0, false}, {0, 30, false}}, ToyCar{}.geometry);
    const BotCarState aside{{1.0f, 2.0f}, 0, 1.0f};
    forwards.reset(aside);
    EXPECT_LT(forwards.update(aside).steer, 0) << "forwards, the nose turns back towards -x";

    RouteFollower backwards({{0, 30, false}, {0, 0, true}}, ToyCar{}.geometry);
    const BotCarState reversing{{1.0f, 20.0f}, 0, -1.0f};
    backwards.reset(reversing);
    const VehicleControls c = backwards.update(reversing);
    EXPECT_LT(c.throttle, 0) << "a reverse leg drives backwards";
    // Backwards, wheels turned towards -x swing the tail (which leads) towards -x.
    EXPECT_LT(c.steer, 0);
}

TEST(RouteFollower, DrivesARouteWithAGearChangeAndEndsPastItsLastPoint) {
    // North 20 m, a quarter bend of 9 m radius to the east, then back west in reverse.
    std::vector<LevelWaypoint> route{{0, 0, false}, {0, 20, false}};
    for (int i = 1; i <= 12; ++i) {
        const float a = (kPi / 2) * static_cast<float>(i) / 12;
        route.push_back({9 - 9 * std::cos(a), 20 + 9 * std::sin(a), false});
    }
    route.push_back({16, 29, false});
    route.push_back({4, 29, true});
    ToyCar car = ToyCar::at({0, 0}, 0);
    RouteFollower f(route, car.geometry);
    f.reset(car.state());

    float worst = 0, speedAtGearChange = 99;
    bool reversed = false;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const BotCarState s = car.state();
        if (reversed && s.position.x < 3.0f) break;
        if (s.position.y < 19) worst = std::max(worst, distanceToLine(s.position, {0, 0}, {0, 20}));
        const VehicleControls c = f.update(s);
        if (f.leg() == 1 && !reversed) speedAtGearChange = std::fabs(s.speed);
        reversed = f.leg() == 1;
        car.step(c);
    }
    EXPECT_TRUE(reversed);
    EXPECT_LT(worst, 0.1f) << "straight ahead the car keeps to the line";
    EXPECT_LT(speedAtGearChange, 0.06f) << "it stands still before changing direction";
    const BotCarState end = car.state();
    EXPECT_LT(end.position.x, 3.1f) << "it creeps on past the last waypoint";
    EXPECT_NEAR(end.position.y, 29.0f, 0.3f);
    EXPECT_NEAR(std::remainder(end.yaw - 90.0f, 360.0f), 0.0f, 4.0f) << "nose east, reversing west";
    EXPECT_LT(end.speed, 0);
}

TEST(RouteFollower, WaitsAtAHoldUntilReleased) {
    ToyCar car = ToyCar::at({0, 0}, 0);
    RouteFollower f({{0, 0, false}, {0, 60, false}}, car.geometry);
    f.reset(car.state());
    f.holdAt(15);
    for (int frame = 0; frame < 60 * 20; ++frame) car.step(f.update(car.state()));
    EXPECT_LT(car.state().position.y, 15.0f);
    EXPECT_GT(car.state().position.y, 14.0f);
    EXPECT_EQ(car.speed, 0);
    f.release();
    for (int frame = 0; frame < 60 * 5; ++frame) car.step(f.update(car.state()));
    EXPECT_GT(car.state().position.y, 20.0f);
}

TEST(RouteFollower, PicksUpTheRouteWhereTheCarStands) {
    // North, then backwards to the east with the nose to the west.
    const std::vector<LevelWaypoint> route{{0, 0, false}, {0, 30, false}, {20, 30, true}};
    RouteFollower f(route, ToyCar{}.geometry);
    f.reset({{0.2f, 12.0f}, 0, 0});
    EXPECT_EQ(f.leg(), 0u);
    EXPECT_NEAR(f.progress(), 12.0f, 0.01f);
    f.reset({{10.0f, 30.3f}, -90, 0});
    EXPECT_EQ(f.leg(), 1u);
    EXPECT_NEAR(f.progress(), 10.0f, 0.01f);
    // At the cusp both legs are as near: the heading decides.
    f.reset({{0.0f, 30.0f}, -90, 0});
    EXPECT_EQ(f.leg(), 1u);
    // Facing neither leg's way (turned round after a spin), the nearest leg is taken all the same.
    f.reset({{0.3f, 12.0f}, 180, 0});
    EXPECT_EQ(f.leg(), 0u);
    EXPECT_NEAR(f.progress(), 12.0f, 0.01f);
}

}  // namespace
}  // namespace parkade
