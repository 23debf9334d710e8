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

// Drives a level's reference route at parking pace: pure pursuit from the rear axle to a point
// ahead on the route, slowing for bends and before each gear change, stopping at every change of
// direction and creeping on past the last waypoint until the target is touched. Plain maths: it
// neither reads nor moves the car itself.
class RouteFollower {
public:
    RouteFollower(const std::vector<LevelWaypoint>& route, BotCarGeometry car);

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
    // Point of a leg at a distance, run on past its start straight and past its end the way it
    // ends (straight or round its last arc), and the car's yaw there (its nose, also when
    // reversing). Without a leg: the current one.
    glm::vec2 pointAt(float distance) const { return pointOn(leg_, distance); }
    float yawAt(float distance) const { return yawOn(leg_, distance); }
    glm::vec2 pointOn(std::size_t leg, float distance) const;
    float yawOn(std::size_t leg, float distance) const;

    // Pace, m/s.
    static constexpr float kCruise = 3.0f;
    static constexpr float kReverse = 1.3f;
    static constexpr float kCreep = 0.6f;

private:
    float project(const Leg& leg, glm::vec2 p, float from, float to) const;
    float targetSpeed() const;
    float steering(const BotCarState& car) const;
    VehicleControls pedals(float wanted, float speedAlong) const;

    std::vector<Leg> legs_;
    BotCarGeometry car_;
    std::size_t leg_ = 0;
    float progress_ = 0;
    bool stopping_ = false;  // at the end of a leg, waiting to stand still
    float settle_ = 0;       // s still to stand at a change of direction while the wheels turn
    float lastSteer_ = 0;
    float hold_ = std::numeric_limits<float>::infinity();
};

}  // namespace parkade
