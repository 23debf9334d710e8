#pragma once
#include <algorithm>
#include <glm/vec2.hpp>
#include <limits>
#include <vector>

#include "game/LevelData.h"
#include "platform/core/Input.h"

namespace parkade {

// The car as the route follower sees it, on the ground plane: (x, z) of its origin, yaw in
// degrees, speed in m/s along its nose (negative backwards).
struct BotCarState {
    glm::vec2 position{0.f};
    float yaw = 0;
    float speed = 0;
};

// What the follower needs of the car, from its tuning.
struct BotCarGeometry {
    float wheelBase = 2.5f;         // m
    float maxSteerDeg = 35;         // front wheel lock
    float highSpeedSteerShare = 1;  // share of the lock left at top speed
    float topSpeed = 16;            // m/s, for the steering share
    float steerRateDeg = 1e4f;      // how fast the front wheels turn, deg/s
};

// How fast a driver takes the route: the bot's careful pace unless told otherwise.
struct FollowerPace {
    float cruise = 3.0f;        // m/s forwards
    float reverse = 1.3f;       // m/s backwards
    float creep = 0.6f;         // m/s into the target
    float lateralAccel = 0.6f;  // m/s^2 allowed in bends
    float slowest = 1.2f;       // m/s: bends never ask for less
    float stopDecel = 0.7f;     // m/s^2 planned when stopping at a point
    // Within this many m of route from the end, at most `lotPace` (0: no such limit).
    float lotReach = 0;
    float lotPace = 0;
};

// Drives a level's reference route at parking pace: pure pursuit from the rear axle to a point
// ahead on the route, slowing for bends and before each gear change, stopping at every change of
// direction and creeping on past the last waypoint until the target is touched. Plain maths: it
// neither reads nor moves the car itself.
class RouteFollower {
public:
    RouteFollower(const std::vector<LevelWaypoint>& route, BotCarGeometry car,
                  FollowerPace pace = {});

    // Picks the leg and the place on it nearest the car (a new level, a restart mark).
    void reset(const BotCarState& car);
    // `dt`: seconds since the last update.
    VehicleControls update(const BotCarState& car, float dt = 1.0f / 60.0f);

    // Stop before this distance along the current leg until released (a moving obstacle); the
    // nearest of several holds counts.
    void holdAt(float distance) { hold_ = std::min(hold_, distance); }
    void release() { hold_ = std::numeric_limits<float>::infinity(); }

    struct Leg {
        std::vector<glm::vec2> points;
        std::vector<float> along;  // distance of each point from the leg's start
        bool reverse = false;
        // Turn per metre of path where the leg ends on an arc (radians, + towards +x), else 0:
        // past its end the leg runs on round that arc.
        float endCurvature = 0;
        float length() const { return along.back(); }
    };
    const std::vector<Leg>& legs() const { return legs_; }
    std::size_t leg() const { return leg_; }
    float progress() const { return progress_; }  // distance along the current leg
    bool onLastLeg() const { return leg_ + 1 == legs_.size(); }
    // m/s the follower wants now, along the leg's direction (0: stand still).
    float targetSpeed() const;
    // m of route from the car's place to the route's end.
    float routeLeft() const;
    // Point of a leg at a distance, run on past its start straight and past its end the way it
    // ends (straight or round its last arc), and the car's yaw there (its nose, also when
    // reversing). Without a leg: the current one.
    glm::vec2 pointAt(float distance) const { return pointOn(leg_, distance); }
    float yawAt(float distance) const { return yawOn(leg_, distance); }
    glm::vec2 pointOn(std::size_t leg, float distance) const;
    float yawOn(std::size_t leg, float distance) const;

    // The bot's pace, m/s.
    static constexpr float kCruise = FollowerPace{}.cruise;
    static constexpr float kReverse = FollowerPace{}.reverse;
    static constexpr float kCreep = FollowerPace{}.creep;
    const FollowerPace& pace() const { return pace_; }
    // m the car's origin is off the route at its place on the current leg.
    float offLine(glm::vec2 position) const;
    // Degrees the car's nose is off the route's heading there.
    float offHeading(float yaw) const;

private:
    float project(const Leg& leg, glm::vec2 p, float from, float to) const;
    float steering(const BotCarState& car) const;
    VehicleControls pedals(float wanted, float speedAlong) const;

    std::vector<Leg> legs_;
    BotCarGeometry car_;
    FollowerPace pace_;
    std::size_t leg_ = 0;
    float progress_ = 0;
    bool stopping_ = false;  // at the end of a leg, waiting to stand still
    float settle_ = 0;       // s still to stand at a change of direction while the wheels turn
    float lastSteer_ = 0;
    float hold_ = std::numeric_limits<float>::infinity();
};

}  // namespace parkade
