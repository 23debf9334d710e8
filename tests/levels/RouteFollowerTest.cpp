// The bot's route follower against a plain kinematic car: it steers the right way forwards and
// backwards, stops to change gear, waits at a hold and creeps on past the route's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ToyCar.h"
#include "game/RouteFollower.h"

namespace parkade {
namespace {

constexpr float kPi = 3.14159265358979f;

using testing::ToyCar;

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

// A three-point turn drawn for a car's rear axle, its route the centre half a wheelbase ahead:
// north, forwards round to the east by `a` degrees, backwards on the other lock, forwards round
// again until facing south, then south. Rear-axle radius `r`; points every `step` of arc.
struct TurnRoute {
    std::vector<LevelWaypoint> points;
    std::vector<glm::vec2> cusps;  // where the centre stands at each change of direction
    std::vector<float> cuspYaws;   // and the body's yaw there
};
TurnRoute threePointTurn(float r, float wheelBase, float a, float step = 1.5f) {
    TurnRoute t;
    glm::vec2 rear{0, -0.5f * wheelBase};
    float yaw = 0;
    auto head = [](float y) { return glm::vec2(std::sin(y * kPi / 180), std::cos(y * kPi / 180)); };
    auto centre = [&] { return rear + head(yaw) * (0.5f * wheelBase); };
    t.points.push_back({0, 0, false});
    rear.y += 10;  // a straight in
    t.points.push_back({centre().x, centre().y, false});
    const float turns[] = {a, 180 - 2 * a, a};
    for (int leg = 0; leg < 3; ++leg) {
        const bool back = leg == 1;
        const float length = turns[leg] * kPi / 180 * r;
        const int n = static_cast<int>(std::ceil(length / step));
        for (int i = 0; i < n; ++i) {
            // Integrate the rear axle along its arc in small steps: it moves along the body.
            for (int k = 0; k < 20; ++k) {
                const float ds = length / static_cast<float>(n * 20);
                rear += head(yaw) * (back ? -ds : ds);
                yaw += ds / r * 180 / kPi;
            }
            t.points.push_back({centre().x, centre().y, back});
        }
        if (leg < 2) {
            t.cusps.push_back(centre());
            t.cuspYaws.push_back(yaw);
        }
    }
    const glm::vec2 c = centre();
    t.points.push_back({c.x, c.y - 8, false});
    return t;
}

TEST(RouteFollower, TurnsRoundInThreeGoesNearFullLock) {
    // The pickup: 3.3 m between the axles, 30 degrees of lock, wheels turning 120 deg/s, so its
    // rear axle turns round 5.72 m at the most; the dead ends ask for 6.6 m, and 6.1 m is
    // tighter still.
    for (const float r : {6.1f, 6.6f}) {
        SCOPED_TRACE("rear-axle radius " + std::to_string(r));
        ToyCar car;
        car.geometry = {3.3f, 30.0f, 1.0f, 18.0f, 120.0f};
        car.rear = {0, -1.65f};
        const TurnRoute route = threePointTurn(r, 3.3f, 72.0f);
        RouteFollower f(route.points, car.geometry);
        f.reset(car.state());
        std::vector<glm::vec2> stops;
        std::vector<float> stopYaws;
        float worst = 0;
        std::size_t leg = 0;
        for (int frame = 0; frame < 60 * 90; ++frame) {
            const BotCarState s = car.state();
            if (f.onLastLeg() && f.progress() > f.legs().back().length() - 2) break;
            const glm::vec2 on = f.pointAt(f.progress());
            worst = std::max(worst, glm::length(on - s.position));
            const VehicleControls c = f.update(s);
            if (f.leg() != leg) {
                stops.push_back(s.position);
                stopYaws.push_back(s.yaw);
                leg = f.leg();
            }
            car.step(c);
        }
        ASSERT_EQ(stops.size(), 2u) << "both changes of direction are made";
        // A dead end leaves at least 0.7 m round the route (the check's margin and its own).
        EXPECT_LT(worst, 0.7f) << "the car keeps to the route through the arcs";
        for (std::size_t i = 0; i < 2; ++i) {
            // A stop rolls on at most as far as the clearance check allows for.
            EXPECT_LT(glm::length(stops[i] - route.cusps[i]), 0.6f) << "cusp " << i;
            // Turned too little at a stop, the car cannot make it up on the next arc near lock.
            EXPECT_NEAR(std::remainder(stopYaws[i] - route.cuspYaws[i], 360.0f), 0.0f, 6.0f)
                << "cusp " << i;
        }
    }
}

}  // namespace
}  // namespace parkade
