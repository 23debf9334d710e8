#include "game/RouteFollower.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace parkade {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.0f;

constexpr float kStopped = 0.05f;      // m/s: standing still, the gear may change
constexpr float kAtStop = 0.2f;        // m short of a stop point counts as there
constexpr float kCreepZone = 3.0f;     // m before the route's end: creep into the target
constexpr float kArcChord = 2.0f;      // m: a leg whose last two chords are shorter ends on an arc
constexpr float kThrottleGain = 0.5f;  // pedal per m/s of speed error
constexpr float kBrakeGain = 0.5f;

glm::vec2 heading(float yaw) {
    return {std::sin(yaw * kDeg), std::cos(yaw * kDeg)};
}
glm::vec2 sideways(float yaw) {
    return {std::cos(yaw * kDeg), -std::sin(yaw * kDeg)};
}
float yawOf(glm::vec2 d) {
    return std::atan2(d.x, d.y) / kDeg;
}
float wrap180(float deg) {
    deg = std::fmod(deg + 180.0f, 360.0f);
    if (deg < 0) deg += 360.0f;
    return deg - 180.0f;
}

}  // namespace

RouteFollower::RouteFollower(const std::vector<LevelWaypoint>& route, BotCarGeometry car,
                             FollowerPace pace)
    : car_(car), pace_(pace) {
    for (std::size_t i = 1; i < route.size(); ++i) {
        const glm::vec2 a(route[i - 1].x, route[i - 1].z), b(route[i].x, route[i].z);
        if (legs_.empty() || legs_.back().reverse != route[i].reverse) {
            legs_.push_back({{a}, {0.0f}, route[i].reverse});
        }
        Leg& leg = legs_.back();
        leg.along.push_back(leg.along.back() + glm::length(b - a));
        leg.points.push_back(b);
    }
    // A leg that stops on an arc (a multi-point turn) is aimed at round that arc up to its end;
    // run on straight, the goal would pull the car off the arc before the stop.
    for (Leg& leg : legs_) {
        const std::size_t n = leg.points.size();
        if (n < 3) continue;
        const glm::vec2 a = leg.points[n - 3], b = leg.points[n - 2], c = leg.points[n - 1];
        const float ab = glm::length(b - a), bc = glm::length(c - b);
        if (ab > kArcChord || bc > kArcChord || ab < 0.1f || bc < 0.1f) continue;
        const float turn = wrap180(yawOf(c - b) - yawOf(b - a)) * kDeg;
        leg.endCurvature = turn / (0.5f * (ab + bc));
    }
}

float RouteFollower::project(const Leg& leg, glm::vec2 p, float from, float to) const {
    float best = from, bestDist = std::numeric_limits<float>::infinity();
    const std::size_t n = leg.points.size();
    for (std::size_t i = 1; i < n; ++i) {
        if (leg.along[i] < from || leg.along[i - 1] > to) continue;
        const glm::vec2 a = leg.points[i - 1], ab = leg.points[i] - a;
        const float len = leg.along[i] - leg.along[i - 1];
        float t = glm::dot(p - a, ab) / (len * len);
        // Past either end of the leg the projection runs on along the end segments.
        t = std::max(t, i == 1 ? -10.0f : 0.0f);
        t = std::min(t, i + 1 == n ? 10.0f : 1.0f);
        const float s = std::clamp(leg.along[i - 1] + t * len, from, to);
        const float d = glm::length(a + ab * ((s - leg.along[i - 1]) / len) - p);
        if (d < bestDist) bestDist = d, best = s;
    }
    return best;
}

glm::vec2 RouteFollower::pointOn(std::size_t index, float s) const {
    const Leg& leg = legs_[index];
    const std::size_t n = leg.points.size();
    if (s > leg.length() && leg.endCurvature != 0 && n >= 2) {
        // Round the last arc: the tangent at the end is half a chord's turn past the last chord.
        const glm::vec2 last = leg.points[n - 1];
        const float chord = leg.along[n - 1] - leg.along[n - 2];
        const float k = leg.endCurvature, d = s - leg.length();
        const float y = yawOf(last - leg.points[n - 2]) * kDeg + 0.5f * k * chord;
        return last +
               glm::vec2(std::cos(y) - std::cos(y + k * d), std::sin(y + k * d) - std::sin(y)) / k;
    }
    std::size_t i = 1;
    while (i + 1 < n && leg.along[i] < s) ++i;
    const glm::vec2 a = leg.points[i - 1], b = leg.points[i];
    const float len = leg.along[i] - leg.along[i - 1];
    return a + (b - a) * ((s - leg.along[i - 1]) / len);
}

float RouteFollower::routeLeft() const {
    float left = legs_[leg_].length() - progress_;
    for (std::size_t k = leg_ + 1; k < legs_.size(); ++k) left += legs_[k].length();
    return left;
}

float RouteFollower::offLine(glm::vec2 position) const {
    return glm::length(pointAt(progress_) - position);
}

float RouteFollower::offHeading(float yaw) const {
    return std::fabs(wrap180(yawAt(progress_) - yaw));
}

float RouteFollower::yawOn(std::size_t index, float s) const {
    const glm::vec2 d = pointOn(index, s + 0.05f) - pointOn(index, s - 0.05f);
    return yawOf(legs_[index].reverse ? -d : d);
}

void RouteFollower::reset(const BotCarState& car) {
    // The nearest leg the car faces the way of (a cusp belongs to two legs; the heading tells
    // which), else the nearest at all. Earlier legs win near-ties.
    std::size_t bestLeg = 0;
    float bestS = 0;
    for (const bool byHeading : {true, false}) {
        float bestDist = std::numeric_limits<float>::infinity();
        for (std::size_t k = 0; k < legs_.size(); ++k) {
            leg_ = k;
            const float s = project(legs_[k], car.position, 0.0f, legs_[k].length());
            const float d = glm::length(pointAt(s) - car.position);
            if (byHeading && std::fabs(wrap180(yawAt(s) - car.yaw)) > 60.0f) continue;
            if (d < bestDist - 0.5f) bestDist = d, bestLeg = k, bestS = s;
        }
        if (bestDist < std::numeric_limits<float>::infinity()) break;
    }
    leg_ = bestLeg;
    progress_ = bestS;
    stopping_ = false;
}

float RouteFollower::targetSpeed() const {
    const Leg& leg = legs_[leg_];
    float v = leg.reverse ? pace_.reverse : pace_.cruise;
    // Bends within the next stretch: the sharpest sets the pace.
    for (float d = 0; d <= 8.0f; d += 1.0f) {
        const float turn = std::fabs(wrap180(yawAt(progress_ + d + 1.0f) - yawAt(progress_ + d)));
        if (turn > 0.01f)
            v = std::min(v, std::max(pace_.slowest, std::sqrt(pace_.lateralAccel / (turn * kDeg))));
    }
    float stopAt = onLastLeg() ? std::numeric_limits<float>::infinity() : leg.length();
    stopAt = std::min(stopAt, hold_);
    const float gap = stopAt - progress_ - kAtStop * 0.5f;
    if (gap <= 0) return 0;
    v = std::min(v, std::max(0.35f, std::sqrt(2.0f * pace_.stopDecel * gap)));
    if (pace_.lotReach > 0)
        v = std::min(
            v, std::sqrt(pace_.lotPace * pace_.lotPace +
                         2.0f * pace_.stopDecel * std::max(0.0f, routeLeft() - pace_.lotReach)));
    if (onLastLeg() && leg.length() - progress_ < kCreepZone) v = std::min(v, pace_.creep);
    return v;
}

float RouteFollower::steering(const BotCarState& car) const {
    const Leg& leg = legs_[leg_];
    const float wb = car_.wheelBase;
    const float speed = std::fabs(car.speed);
    // Goal distances are measured from the car's origin along the route; the rear axle sits half
    // a wheelbase behind it, which is the point pure pursuit steers.
    const float look = leg.reverse ? 2.5f + 0.5f * wb : std::max(2.5f, 1.5f + 0.7f * speed);
    const glm::vec2 rear = car.position - heading(car.yaw) * (0.5f * wb);
    // In a bend the rear axle runs inside the origin's path (the origin sits half a wheelbase
    // ahead of it on the same turning centre), so the goal moves in by the difference.
    const float goalAt = progress_ + look;
    const glm::vec2 ahead = pointAt(goalAt + 0.5f) - pointAt(goalAt - 0.5f);
    const float travelYaw = yawOf(ahead);
    const float curvature0 = wrap180(yawOf(pointAt(goalAt + 1.0f) - pointAt(goalAt)) -
                                     yawOf(pointAt(goalAt) - pointAt(goalAt - 1.0f))) *
                             kDeg;
    const float inward = 0.125f * wb * wb * curvature0;
    const glm::vec2 goal = pointAt(goalAt) + sideways(travelYaw) * inward;
    const glm::vec2 d = goal - rear;
    const float lateral = glm::dot(d, sideways(car.yaw));
    const float curvature = 2.0f * lateral / std::max(glm::dot(d, d), 0.25f);
    const float wheel = std::atan(curvature * wb) / kDeg;
    const float pace = std::clamp(speed / car_.topSpeed, 0.0f, 1.0f);
    const float lock = car_.maxSteerDeg * (1.0f + (car_.highSpeedSteerShare - 1.0f) * pace);
    return std::clamp(wheel / lock, -1.0f, 1.0f);
}

VehicleControls RouteFollower::pedals(float wanted, float along) const {
    VehicleControls c;
    if (wanted <= 0.01f) {
        c.brake = 1;
        return c;
    }
    const float error = wanted - along;
    if (error < -0.5f) {
        c.brake = std::clamp(-kBrakeGain * error, 0.0f, 1.0f);
        return c;
    }
    const float pedal = std::clamp(kThrottleGain * error, 0.0f, 1.0f);
    c.throttle = legs_[leg_].reverse ? -pedal : pedal;
    return c;
}

VehicleControls RouteFollower::update(const BotCarState& car, float dt) {
    if (legs_.empty()) return {0, 0, 1};
    const Leg& leg = legs_[leg_];
    progress_ = project(leg, car.position, progress_ - 1.0f, progress_ + 6.0f);
    if (!onLastLeg() && (stopping_ || progress_ > leg.length() - kAtStop)) {
        // A change of direction: stand still first, then take the next leg.
        stopping_ = true;
        if (std::fabs(car.speed) > kStopped) return {0, lastSteer_ = steering(car), 1};
        ++leg_;
        progress_ = project(legs_[leg_], car.position, 0.0f, 3.0f);
        stopping_ = false;
        // The wheels go over to the next leg's lock before the car moves: near full lock the
        // car has no curvature to spare to make up for a turn begun late.
        const float lock = car_.maxSteerDeg;
        settle_ = std::fabs(steering(car) - lastSteer_) * lock / car_.steerRateDeg;
    }
    if (settle_ > 0) {
        settle_ -= dt;
        return {0, lastSteer_ = steering(car), 1};
    }
    const float along = legs_[leg_].reverse ? -car.speed : car.speed;
    VehicleControls c = pedals(targetSpeed(), along);
    c.steer = lastSteer_ = steering(car);
    return c;
}

}  // namespace parkade
