#include "game/PlayerPace.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace parkade {

namespace {

constexpr float kDeg = 3.14159265358979f / 180.0f;
constexpr float kStill = 0.05f;         // m/s: standing still
constexpr float kShuntPace = 0.9f;      // m/s the shunt is driven at
constexpr float kFullTurn = 0.9f;       // share of the lock asked for: the key is just held
constexpr float kNoTurn = 0.08f;        // share of the lock below which the key stays up
constexpr float kThrottleUnder = 0.3f;  // m/s under the pace wanted: the throttle goes down
constexpr float kBrakeOver = 0.8f;      // m/s over it: the brake goes down
constexpr int kMostShunts = 8;          // in a whole run

float sign(float v) {
    return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f;
}

}  // namespace

PlayerLimits PlayerLimits::forTry(int attempt) {
    // After a touch a player goes again more carefully: slower everywhere, slower still at the
    // bay.
    static constexpr float kCare[] = {1.0f, 0.8f, 0.6f};
    const float care = kCare[std::clamp(attempt, 0, static_cast<int>(std::size(kCare)) - 1)];
    PlayerLimits l;
    l.pace.cruise *= care;
    l.pace.reverse *= care;
    l.pace.lateralAccel *= care * care;
    l.pace.lotPace *= care;
    return l;
}

float PlayerPace::Key::press(float wanted, float shortest, float dt) {
    held += dt;
    if (wanted != value && held >= shortest) {
        value = wanted;
        held = 0;
    }
    return value;
}

PlayerPace::PlayerPace(const std::vector<LevelWaypoint>& route, BotCarGeometry car,
                       PlayerLimits limits)
    : follower_(route, car, limits.pace), car_(car), limits_(limits) {}

void PlayerPace::reset(const BotCarState& car) {
    follower_.reset(car);
    history_.clear();
    mode_ = Mode::Driving;
    shuntLeg_ = follower_.leg();
    shuntsOnLeg_ = 0;
}

BotCarState PlayerPace::seen(const BotCarState& now, float dt) {
    clock_ += dt;
    history_.push_back({clock_, now, wheel_});
    while (history_.size() > 2 && history_[2].at <= clock_ - limits_.reaction) history_.pop_front();
    // What was seen a reaction time ago, carried on: turning as it was seen to turn, more or
    // less as the keys pressed since have moved the wheels. A player steers for where the car
    // will be, from what they saw and what their hands did.
    const Seen& before = history_.front();
    const Seen& then = history_.size() > 1 ? history_[1] : history_[0];
    BotCarState guess = then.car;
    const float lockShare =
        1.0f + (car_.highSpeedSteerShare - 1.0f) *
                   std::clamp(std::fabs(guess.speed) / car_.topSpeed, 0.0f, 1.0f);
    auto turnRate = [&](float wheel) {  // deg/s the wheels would turn the car at
        return guess.speed * std::tan(wheel * car_.maxSteerDeg * lockShare * kDeg) /
               car_.wheelBase / kDeg;
    };
    const float seenRate =
        then.at > before.at
            ? std::remainder(then.car.yaw - before.car.yaw, 360.0f) / (then.at - before.at)
            : 0.0f;
    const std::size_t from = history_.size() > 1 ? 1 : 0;
    for (std::size_t k = from + 1; k < history_.size(); ++k) {
        const float step = history_[k].at - history_[k - 1].at;
        const float rate = seenRate + turnRate(history_[k - 1].wheel) - turnRate(then.wheel);
        guess.yaw += rate * step;
        const float y = guess.yaw * kDeg;
        guess.position += glm::vec2(std::sin(y), std::cos(y)) * (guess.speed * step);
    }
    return guess;
}

bool PlayerPace::offLine(const BotCarState& car) const {
    if (std::fabs(car.speed) < 0.3f) return false;
    if (follower_.routeLeft() > limits_.shuntNear) return false;
    if (follower_.leg() == shuntLeg_ && shuntsOnLeg_ >= limits_.shuntsPerLeg) return false;
    if (shuntsTotal_ >= kMostShunts) return false;
    // Past the route's end the car creeps on into the target: nothing to line up any more.
    if (follower_.onLastLeg() && follower_.progress() > follower_.legs().back().length())
        return false;
    return follower_.offLine(car.position) > limits_.offLine ||
           follower_.offHeading(car.yaw) > limits_.offHeading;
}

VehicleControls PlayerPace::keys(const VehicleControls& wanted, float speedWanted, bool reverse,
                                 const BotCarState& car, float dt) {
    // The wheel: held for a full turn, tapped to keep a partial one (up, it springs back).
    const float u = wanted.steer;
    float key = 0;
    if (std::fabs(u) >= kFullTurn)
        key = sign(u);
    else if (std::fabs(u) >= kNoTurn)
        key = (u > 0 ? wheel_ < u : wheel_ > u) ? sign(u) : 0.0f;
    const float steer = steer_.press(key, limits_.shortestTap, dt);
    const float rate = car_.steerRateDeg / std::max(car_.maxSteerDeg, 1.0f) * dt;
    wheel_ += std::clamp(steer - wheel_, -rate, rate);

    // The pedals: on below the pace wanted, off at it, the brake when well over it or to stop.
    const float along = reverse ? -car.speed : car.speed;
    const bool stop = wanted.brake >= 1.0f || speedWanted <= 0.01f;
    const bool over = along > speedWanted + kBrakeOver || (stop && std::fabs(along) > kStill);
    const float brake = brake_.press(over ? 1.0f : 0.0f, limits_.shortestTap, dt);
    float pedal = throttle_.value != 0 ? (along < speedWanted ? 1.0f : 0.0f)
                                       : (along < speedWanted - kThrottleUnder ? 1.0f : 0.0f);
    if (brake > 0 || stop) pedal = 0;
    const float throttle = throttle_.press(reverse ? -pedal : pedal, limits_.shortestTap, dt);
    // Both pedals may be down for a moment as one foot leaves the throttle: the brake wins.
    return {throttle, steer, brake};
}

VehicleControls PlayerPace::update(const BotCarState& car, float dt) {
    const BotCarState view = seen(car, dt);
    switch (mode_) {
        case Mode::Driving: {
            const VehicleControls wanted = follower_.update(view, dt);
            if (follower_.leg() != shuntLeg_) shuntLeg_ = follower_.leg(), shuntsOnLeg_ = 0;
            if (offLine(view)) {
                mode_ = Mode::Stopping;
                ++shuntsOnLeg_;
                ++shuntsTotal_;
            }
            return keys(wanted, follower_.targetSpeed(), follower_.legs()[follower_.leg()].reverse,
                        view, dt);
        }
        case Mode::Stopping:
            if (std::fabs(view.speed) < kStill) {
                mode_ = Mode::Shunting;
                shuntFrom_ = view.position;
                shuntSign_ = follower_.legs()[follower_.leg()].reverse ? 1.0f : -1.0f;
            }
            return keys({0, 0, 1}, 0, false, view, dt);
        case Mode::Shunting: {
            if (glm::length(view.position - shuntFrom_) >= limits_.shuntLength) {
                mode_ = Mode::Settling;
                return keys({0, 0, 1}, 0, false, view, dt);
            }
            return keys({}, kShuntPace, shuntSign_ < 0, view, dt);
        }
        case Mode::Settling:
            if (std::fabs(view.speed) < kStill) {
                follower_.reset(view);
                mode_ = Mode::Driving;
            }
            return keys({0, 0, 1}, 0, false, view, dt);
    }
    return {0, 0, 1};
}

}  // namespace parkade
