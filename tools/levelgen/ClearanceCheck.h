#pragma once
#include <string>
#include <vector>

#include "Geometry.h"
#include "game/LevelData.h"

namespace parkade::levelgen {

// The biggest player car (the pickup), its index and its size, metres.
inline constexpr int kBiggestCar = 2;
inline constexpr float kCarHalfWidth = 1.0f;
inline constexpr float kCarHalfLength = 2.7f;
// The shortest one, which has to drive furthest to touch the target.
inline constexpr float kShortCarHalfLength = 2.0f;

// An upright shape seen from above: a turned rectangle or a circle.
struct Footprint {
    V2 centre{0.f};
    V2 half{0.f};  // rectangles: half width (own x), half length (own z)
    float yaw = 0;
    float radius = 0;  // > 0: a circle
    bool overlaps(const Footprint& other) const;
};

Footprint footprintOf(const LevelObstacle& o);

// Something on the ground a car must keep clear of.
struct Solid {
    enum class Kind {
        Obstacle,  // anything not free to touch
        Drum,
        LoseZone,
        Mover,  // where a gate or crossing car rests (a crossing car at either end)
    };
    Footprint f;
    Kind kind = Kind::Obstacle;
    std::string name;  // for messages: "barrier", "drum", "waiting crossing car"...
    // What the car's body can run into, as opposed to ground it must not drive onto or a mover
    // that may have gone by the time the car is there.
    bool struck() const { return kind == Kind::Obstacle || kind == Kind::Drum; }
};
// The one list of a level's solids: the clearance check keeps the route clear of all of them,
// the measures and the bot's margin read the room to the struck ones.
std::vector<Solid> solidsOf(const LevelDef& level);
Footprint carAt(V2 centre, float yaw, float halfLength, float margin);

// Proves a layout drivable before it is written: the biggest car, grown by `margin` all round,
// swept along the route (plus a stop's overshoot at every gear change) meets no solid obstacle,
// lose zone, drum or resting mover, and the route runs on into the target.
class ClearanceCheck {
public:
    explicit ClearanceCheck(float margin) : margin_(margin) {}

    std::vector<std::string> problems(const LevelDef& level) const;
    // Whether a car of half width and half length `half`, grown by the margin and swept along
    // the route until its body meets the target, keeps clear of the level's solids.
    bool carClear(const LevelDef& level, V2 half) const;
    // Whether the sweep stays clear of one footprint (used while sizing gaps).
    bool sweepClear(const std::vector<LevelWaypoint>& route, const Footprint& f) const;
    // The same for a car of half width and half length `half`.
    bool sweepClear(const std::vector<LevelWaypoint>& route, const Footprint& f, V2 half) const;
    float margin() const { return margin_; }

private:
    struct CarPose {
        V2 centre;
        float yaw;
    };
    std::vector<CarPose> sweep(const std::vector<LevelWaypoint>& route) const;

    float margin_;
};

}  // namespace parkade::levelgen
