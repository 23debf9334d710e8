#pragma once
#include <utility>
#include <vector>

#include "CoursePath.h"
#include "game/LevelData.h"

namespace parkade::levelgen {

// m between route points on an arc: the chords stay within a few centimetres of the curve. The
// level measure reads arcs back from the route by this spacing.
inline constexpr float kArcStep = 1.5f;

// The bot's reference route, made of legs: each leg is a path in the direction of travel,
// driven forwards or backwards. Straights need only their ends; arcs get a point every
// kArcStep.
class RouteBuilder {
public:
    explicit RouteBuilder(V2 start) { points_.push_back({start.x, start.y, false}); }
    // Goes on from a route already made (not empty).
    explicit RouteBuilder(std::vector<LevelWaypoint> sofar) : points_(std::move(sofar)) {}

    // Appends `leg` from distance `from` to `to` (its end by default).
    void follow(const CoursePath& leg, float from, bool reverse, float to = 1e9f);
    // Appends one point.
    void through(V2 p, bool reverse) { add(p, reverse); }
    V2 last() const { return {points_.back().x, points_.back().z}; }
    const std::vector<LevelWaypoint>& points() const { return points_; }

private:
    void add(V2 p, bool reverse);

    std::vector<LevelWaypoint> points_;
};

}  // namespace parkade::levelgen
