#pragma once
#include <optional>
#include <vector>

#include "game/LevelData.h"
#include "game/PlayerPace.h"
#include "game/RouteFollower.h"
#include "game/SavedIndex.h"
#include "platform/core/Behaviour.h"

namespace parkade {

class ObstacleMover;
class Registry;
class VehicleController;

// The level bot: drives the selected car along the current level's reference route by writing
// its vehicle controller's autopilot controls, waits for moving obstacles to clear its way, and
// ends on the parking target. It drives while `drive` is set (the --autopilot switch and the
// scenario command set it) and hands the car back to the driver when it is cleared. With
// `playerPace` set it drives as a keyboard player would (see PlayerPace), `playerTry` picking
// which of a player's tries.
class LevelBot : public Behaviour {
public:
    const char* className() const override { return "LevelBot"; }

    // Process-wide, like the game flags, so the bot of every level scene loaded meanwhile drives.
    static inline bool drive = false;
    static inline bool playerPace = false;
    static inline int playerTry = 0;

    std::vector<SceneObject*> cars;                 // by car index
    const std::vector<LevelDef>* levels = nullptr;  // the layouts, by level index

    void onFrame() override;

    static void describe(Registry& registry);

private:
    struct Crossing {
        const ObstacleMover* mover;
        std::size_t leg;
        float enter, leave;  // route distances on that leg where the car's body meets its path
        // The obstacle is in the way while its openness (0..1) is between these: a gate from
        // `blocking` on, a car crossing the junction only until it has passed (`cleared` < 1).
        float blocking, cleared;
        bool committed;  // the car is on its way through
    };

    void takeCar(SceneObject& car, VehicleController& controller, const LevelDef& level);
    void letGo();
    BotCarState stateOf(const SceneObject& car, const VehicleController& controller) const;
    void findCrossings(const VehicleController& controller);
    bool clearToCross(const Crossing& c, const BotCarState& car) const;
    void yieldToMovers(const BotCarState& car);

    RouteFollower& follower() { return player_ ? player_->follower() : *follower_; }
    const RouteFollower& follower() const { return player_ ? player_->follower() : *follower_; }

    std::optional<RouteFollower> follower_;
    std::optional<PlayerPace> player_;
    VehicleController* controller_ = nullptr;
    std::vector<Crossing> crossings_;
    glm::vec2 lastPosition_{0.f};
    CarIndexNote carNote_;
};

}  // namespace parkade
