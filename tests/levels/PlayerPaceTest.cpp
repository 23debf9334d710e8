// The player-pace driver against a plain kinematic car: keys only on or off, a partial turn held
// by tapping, answers a reaction time late, stops and shunts when off the line near the bay, and
// goes more carefully on a later try.
#include <gtest/gtest.h>

#include <cmath>

#include "ToyCar.h"
#include "game/PlayerPace.h"

namespace parkade {
namespace {

using testing::ToyCar;

constexpr float kPi = 3.14159265358979f;

// North 20 m, a gentle bend of 25 m radius a quarter turn to the east, then 30 m east.
std::vector<LevelWaypoint> bendRoute() {
    std::vector<LevelWaypoint> route{{0, 0, false}, {0, 20, false}};
    for (int i = 1; i <= 26; ++i) {
        const float a = (kPi / 2) * static_cast<float>(i) / 26;
        route.push_back({25 - 25 * std::cos(a), 20 + 25 * std::sin(a), false});
    }
    route.push_back({55, 45, false});
    return route;
}

bool isKey(float v) {
    return v == -1.0f || v == 0.0f || v == 1.0f;
}

struct Drive {
    float seconds = 0;
    float worstOffLine = 0;  // m, in the bend
    bool keysOnly = true;
    int shortestPress = 1 << 30;  // frames any one key stayed as it was, shortest
    int steerChangesInBend = 0;
    bool reachedEnd = false;
};

Drive driveBend(int attempt) {
    ToyCar car = ToyCar::at({0, 0}, 0);
    PlayerPace driver(bendRoute(), car.geometry, PlayerLimits::forTry(attempt));
    driver.reset(car.state());
    Drive out;
    VehicleControls last{};
    int held[3] = {0, 0, 0};
    for (int frame = 0; frame < 60 * 60; ++frame) {
        const BotCarState s = car.state();
        if (s.position.x > 50) {
            out.reachedEnd = true;
            break;
        }
        const VehicleControls c = driver.update(s);
        out.keysOnly = out.keysOnly && isKey(c.steer) && isKey(c.throttle) && isKey(c.brake);
        const float now[] = {c.steer, c.throttle, c.brake},
                    before[] = {last.steer, last.throttle, last.brake};
        for (int k = 0; k < 3; ++k) {
            if (now[k] != before[k] && frame > 0) {
                out.shortestPress = std::min(out.shortestPress, held[k]);
                held[k] = 0;
            }
            ++held[k];
        }
        const bool inBend = s.position.y > 22 && s.position.x < 23;
        if (inBend) {
            const glm::vec2 centre{25, 20};
            out.worstOffLine =
                std::max(out.worstOffLine, std::fabs(glm::length(s.position - centre) - 25.0f));
            if (c.steer != last.steer) ++out.steerChangesInBend;
        }
        last = c;
        car.step(c);
        out.seconds += ToyCar::kDt;
    }
    return out;
}

TEST(PlayerPace, KeysAreOnOrOffAndAPartialTurnIsHeldByTapping) {
    const Drive d = driveBend(0);
    EXPECT_TRUE(d.reachedEnd);
    EXPECT_TRUE(d.keysOnly) << "no half-pressed key";
    // A key is never down or up for less than the shortest tap (50 ms, 3 frames).
    EXPECT_GE(d.shortestPress, 3);
    // The bend wants about a quarter of the lock: the key goes down and up again and again,
    // and the car keeps near the line all the same.
    EXPECT_GE(d.steerChangesInBend, 6);
    EXPECT_LT(d.worstOffLine, 0.7f);
}

TEST(PlayerPace, LaterTriesAreSlowerAndStillGetThere) {
    const Drive first = driveBend(0), second = driveBend(1), third = driveBend(2);
    EXPECT_TRUE(second.reachedEnd && third.reachedEnd);
    EXPECT_GT(second.seconds, first.seconds * 1.1f);
    EXPECT_GT(third.seconds, second.seconds * 1.1f);
}

TEST(PlayerPace, AnswersAReactionTimeLate) {
    // Straight north along x = 0, the car on the line; then it is suddenly a metre to the east.
    const std::vector<LevelWaypoint> route{{0, 0, false}, {0, 100, false}};
    ToyCar car = ToyCar::at({0, 0}, 0);
    PlayerPace driver(route, car.geometry);
    driver.reset(car.state());
    for (int frame = 0; frame < 90; ++frame) {
        const VehicleControls c = driver.update(car.state());
        ASSERT_EQ(c.steer, 0.0f) << "on the line, frame " << frame;
        car.step(c);
    }
    car.rear.x += 1.0f;
    int answered = -1;
    for (int frame = 0; frame < 60 && answered < 0; ++frame) {
        const VehicleControls c = driver.update(car.state());
        if (c.steer != 0) answered = frame;
        car.step(c);
    }
    // 0.25 s is 15 frames; the key turns the wheel back towards the line.
    EXPECT_GE(answered, 14);
    EXPECT_LE(answered, 16);
}

TEST(PlayerPace, StopsAndShuntsWhenOffTheLineNearTheBay) {
    // 12 m north into the bay; the car starts a metre east of the line, nosing 25 degrees away.
    const std::vector<LevelWaypoint> route{{0, 0, false}, {0, 12, false}};
    ToyCar car = ToyCar::at({1.0f, 1.0f}, 25.0f);
    car.speed = 1.0f;
    PlayerPace driver(route, car.geometry);
    driver.reset(car.state());
    bool backed = false;
    float furthestEast = 0;
    for (int frame = 0; frame < 60 * 40 && car.state().position.y < 11.5f; ++frame) {
        const VehicleControls c = driver.update(car.state());
        backed = backed || c.throttle < 0;
        car.step(c);
        furthestEast = std::max(furthestEast, car.state().position.x);
    }
    EXPECT_GE(driver.shunts(), 1);
    EXPECT_TRUE(backed) << "the shunt is driven backwards on a forward leg";
    EXPECT_GT(car.state().position.y, 11.0f) << "and the car gets to the bay after it";
    EXPECT_LT(std::fabs(car.state().position.x), 0.4f) << "lined up";
    EXPECT_LT(furthestEast, 3.0f);
}

}  // namespace
}  // namespace parkade
