#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "game/LevelData.h"
#include "game/RouteFollower.h"
#include "platform/core/Input.h"

namespace parkade {

// What a keyboard player can do that the bot's smooth controls cannot, and how fast they go.
struct PlayerLimits {
    float reaction = 0.25f;     // s from the car moving to the player's keys answering
    float shortestTap = 0.05f;  // s: a key is down or up at least this long
    float offLine = 0.6f;       // m off the line near the bay: stop and shunt
    float offHeading = 15.0f;   // degrees off the line's heading, the same
    float shuntLength = 1.5f;   // m driven back the other way before trying again
    float shuntNear = 14.0f;    // m of route left: only this near the end does a player shunt
    int shuntsPerLeg = 3;       // then the player drives on as they are
    // The pace: a speed cap on the course, quicker bends and stops than the bot's, slowing
    // down as the bay comes near.
    FollowerPace pace{5.0f, 2.0f, 1.0f, 0.9f, 1.4f, 1.8f, 12.0f, 2.2f};

    // The limits of one try: a player is a little quicker or slower each time.
    static PlayerLimits forTry(int attempt);
};

// Drives a level's route the way a player at a keyboard does: the route follower picks the line
// and the pace, seeing the car as it was a reaction time ago; steering and pedals are keys, on
// or off, and a partial turn is held by tapping the key (the front wheels turn towards the lock
// while it is down and back while it is up); near the bay, off the line, the player stops,
// shunts back and tries again. Plain maths, like the follower.
class PlayerPace {
public:
    PlayerPace(const std::vector<LevelWaypoint>& route, BotCarGeometry car,
               PlayerLimits limits = {});

    void reset(const BotCarState& car);
    VehicleControls update(const BotCarState& car, float dt = 1.0f / 60.0f);

    RouteFollower& follower() { return follower_; }
    const RouteFollower& follower() const { return follower_; }
    int shunts() const { return shuntsTotal_; }

private:
    // A key that stays down or up at least the shortest tap.
    struct Key {
        float value = 0;  // -1, 0 or 1
        float held = 1e9f;
        float press(float wanted, float shortest, float dt);
    };
    enum class Mode { Driving, Stopping, Shunting, Settling };

    BotCarState seen(const BotCarState& now, float dt);
    // The keys for what the follower wants: its steering, and `speedWanted` m/s along the way
    // the car is meant to go (backwards when `reverse`).
    VehicleControls keys(const VehicleControls& wanted, float speedWanted, bool reverse,
                         const BotCarState& car, float dt);
    bool offLine(const BotCarState& car) const;

    RouteFollower follower_;
    BotCarGeometry car_;
    PlayerLimits limits_;
    struct Seen {
        float at;
        BotCarState car;
        float wheel;  // where the player's keys had the wheels then
    };
    std::deque<Seen> history_;
    float clock_ = 0;
    float wheel_ = 0;  // the player's feel for where the front wheels are, share of the lock
    Key steer_, throttle_, brake_;
    Mode mode_ = Mode::Driving;
    glm::vec2 shuntFrom_{0.f};
    float shuntSign_ = 1;  // +1: the shunt drives forwards
    std::size_t shuntLeg_ = 0;
    int shuntsOnLeg_ = 0, shuntsTotal_ = 0;
};

}  // namespace parkade
