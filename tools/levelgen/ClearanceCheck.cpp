/*
 * Checks a level's layout by stepping car-sized rectangles along its route and testing them
 * against everything solid. solidsOf flattens the level into ground footprints, sweep turns the
 * waypoints into car poses, and Footprint::overlaps decides each pair. Along the route, carClear
 * and problems try the bare car against the target first and the car grown by margin_ against the
 * solids second, so what lies beyond the target does not count. problems goes on to the marks and
 * the final approach; an empty list from it means nothing was found.
 */
#include "ClearanceCheck.h"

#include <cmath>
#include <sstream>

#include "game/RectangleOverlap.h"

namespace parkade::levelgen {

namespace {

constexpr float kSweepStep = 0.2f;   // metres between checked car poses
constexpr float kOvershoot = 0.6f;   // how far a stop for a gear change may roll on
constexpr float kReachLimit = 5.0f;  // the target must be touched this soon after the route ends

V2 axisX(float yaw) {
    return sideways(yaw);
}
V2 axisZ(float yaw) {
    return heading(yaw);
}

// Takes the circle's centre into the rectangle's own axes and clamps it to the nearest point of
// the rectangle. With half (1, 2.7) and a circle of radius 0.3 at local (1.2, 0), that point is
// (1, 0), 0.2 away, so they meet. A centre inside gives distance 0; mere touching does not count.
bool rectangleMeetsCircle(const Footprint& r, const Footprint& c) {
    const V2 d = c.centre - r.centre;
    const V2 local(glm::dot(d, axisX(r.yaw)), glm::dot(d, axisZ(r.yaw)));
    const V2 nearest = glm::clamp(local, -r.half, r.half);
    return glm::length(local - nearest) < c.radius;
}

std::string where(V2 p) {
    std::ostringstream s;
    s.precision(1);
    s << std::fixed << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

}  // namespace

bool Footprint::overlaps(const Footprint& other) const {
    // Most pairs are far apart: their bounding circles settle it.
    const float reach = (radius > 0 ? radius : glm::length(half)) +
                        (other.radius > 0 ? other.radius : glm::length(other.half));
    const V2 apart = other.centre - centre;
    if (glm::dot(apart, apart) > reach * reach) return false;
    if (radius > 0 && other.radius > 0)
        return glm::length(other.centre - centre) < radius + other.radius;
    // The helper takes the rectangle first, so the arguments swap when this one is the circle.
    if (radius > 0) return rectangleMeetsCircle(other, *this);
    if (other.radius > 0) return rectangleMeetsCircle(*this, other);
    return rectanglesOverlap(*this, other, axisX, axisZ);
}

// Any shape but a box becomes a circle with size.x as its diameter; size.z is ignored.
Footprint footprintOf(const LevelObstacle& o) {
    Footprint f;
    f.centre = {o.position.x, o.position.z};
    f.yaw = o.yaw;
    if (o.shape == ObstacleShape::Box)
        f.half = {o.size.x * 0.5f, o.size.z * 0.5f};
    else
        f.radius = o.size.x * 0.5f;
    return f;
}

Footprint carAt(V2 centre, float yaw, float halfLength, float margin) {
    Footprint f;
    f.centre = centre;
    f.yaw = yaw;
    f.half = {kCarHalfWidth + margin, halfLength + margin};
    return f;
}

// A leg takes its direction from its two waypoints and its gear from the second; in reverse the
// car faces against its travel. Neighbouring waypoints must lie apart, since dir divides by their
// distance. A route of fewer than two points gives no poses.
std::vector<ClearanceCheck::CarPose> ClearanceCheck::sweep(
    const std::vector<LevelWaypoint>& route) const {
    std::vector<CarPose> poses;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const V2 a(route[i - 1].x, route[i - 1].z), b(route[i].x, route[i].z);
        const float length = glm::length(b - a);
        const V2 dir = (b - a) / length;
        const float yaw = yawOf(route[i].reverse ? -dir : dir);
        const bool gearChange = i + 1 < route.size() && route[i + 1].reverse != route[i].reverse;
        const float end = length + (gearChange ? kOvershoot : 0.0f);
        // The half step of slack and the min put the last pose within 0.1 m of the end: a 0.55 m
        // leg is checked at 0, 0.2, 0.4 and 0.55, a 0.45 m leg up to 0.4.
        for (float t = 0; t < end + kSweepStep * 0.5f; t += kSweepStep)
            poses.push_back({a + dir * std::min(t, end), yaw});
    }
    return poses;
}

bool ClearanceCheck::sweepClear(const std::vector<LevelWaypoint>& route, const Footprint& f) const {
    for (const CarPose& p : sweep(route))
        if (carAt(p.centre, p.yaw, kCarHalfLength, margin_).overlaps(f)) return false;
    return true;
}

bool ClearanceCheck::sweepClear(const std::vector<LevelWaypoint>& route, const Footprint& f,
                                V2 half) const {
    for (const CarPose& p : sweep(route)) {
        Footprint car;
        car.centre = p.centre;
        car.yaw = p.yaw;
        car.half = half + V2(margin_);
        if (car.overlaps(f)) return false;
    }
    return true;
}

std::vector<Solid> solidsOf(const LevelDef& level) {
    std::vector<Solid> solids;
    // Obstacles with a tag are left out. The order of this list decides which solid problems names
    // when a car meets several, as it takes the first.
    for (const auto& o : level.obstacles)
        if (o.tag.empty())
            solids.push_back({footprintOf(o), Solid::Kind::Obstacle, obstacleKindName(o.kind)});
    for (const auto& z : level.loseZones) {
        Footprint f;
        f.centre = {z.centre.x, z.centre.z};
        f.half = {z.size.x * 0.5f, z.size.z * 0.5f};
        f.yaw = z.yaw;
        solids.push_back({f, Solid::Kind::LoseZone, "lose zone"});
    }
    for (const auto& d : level.drumZones)
        for (const Vec3& drum : d.drums) {
            Footprint f;
            f.centre = {drum.x, drum.z};
            f.radius = kDrumDiameter * 0.5f;
            solids.push_back({f, Solid::Kind::Drum, "drum"});
        }
    for (const auto& m : level.movers) {
        Footprint f;
        f.centre = {m.from.x, m.from.z};
        f.half = {m.size.x * 0.5f, m.size.z * 0.5f};
        f.yaw = m.yaw;
        solids.push_back({f, Solid::Kind::Mover, "resting mover"});
        // A crossing car waits on the far side too, where a gate would stand in the lane.
        if (m.kind == MoverKind::Car) {
            f.centre = {m.to.x, m.to.z};
            solids.push_back({f, Solid::Kind::Mover, "waiting crossing car"});
        }
    }
    return solids;
}

bool ClearanceCheck::carClear(const LevelDef& level, V2 half) const {
    const std::vector<Solid> solids = solidsOf(level);
    Footprint target;
    target.centre = {level.target.centre.x, level.target.centre.z};
    target.half = {level.target.size.x * 0.5f, level.target.size.z * 0.5f};
    target.yaw = level.target.yaw;
    for (const CarPose& p : sweep(level.route)) {
        Footprint car;
        car.centre = p.centre;
        car.yaw = p.yaw;
        car.half = half;
        // Tested before the margin is added; the other way round, a car already touching the
        // target could fail on something next to it.
        if (car.overlaps(target)) return true;
        car.half += V2(margin_);
        for (const Solid& s : solids)
            if (car.overlaps(s.f)) return false;
    }
    // Also true for a route that never meets the target; whether its end leads there is checked in
    // problems.
    return true;
}

std::vector<std::string> ClearanceCheck::problems(const LevelDef& level) const {
    std::vector<std::string> out;
    const std::vector<Solid> solids = solidsOf(level);
    auto firstHit = [&](const Footprint& car) -> const Solid* {
        for (const Solid& s : solids)
            if (car.overlaps(s.f)) return &s;
        return nullptr;
    };

    Footprint target;
    target.centre = {level.target.centre.x, level.target.centre.z};
    target.half = {level.target.size.x * 0.5f, level.target.size.z * 0.5f};
    target.yaw = level.target.yaw;

    // The route runs on into the target; the check ends where the car's body meets it.
    for (const CarPose& p : sweep(level.route)) {
        if (carAt(p.centre, p.yaw, kCarHalfLength, 0).overlaps(target)) break;
        if (const Solid* s = firstHit(carAt(p.centre, p.yaw, kCarHalfLength, margin_))) {
            out.push_back("route at " + where(p.centre) + " meets a " + s->name + " at " +
                          where(s->f.centre));
            break;
        }
    }

    const LevelMark* marks[] = {&level.start, &level.restart1, &level.restart2};
    const char* markNames[] = {"start mark", "first restart mark", "second restart mark"};
    for (int i = 0; i < 3; ++i)
        if (const Solid* s =
                firstHit(carAt({marks[i]->x, marks[i]->z}, marks[i]->yaw, kCarHalfLength, margin_)))
            out.push_back(std::string(markNames[i]) + " overlaps a " + s->name + " at " +
                          where(s->f.centre));

    // After its last waypoint the bot creeps straight on: the shortest car must get to the
    // target that way before anything else is in its path.
    const LevelWaypoint& last = level.route.back();
    // Needs a route of at least two waypoints, the last two at different places, to have a
    // direction.
    const LevelWaypoint& before = level.route[level.route.size() - 2];
    const V2 end(last.x, last.z);
    const V2 dir = glm::normalize(end - V2(before.x, before.z));
    const float yaw = yawOf(last.reverse ? -dir : dir);
    bool reached = false;
    // Runs from 2.7 m short of the last waypoint to at most 5 m past it, measured at the car's
    // centre.
    for (float t = -kCarHalfLength; t <= kReachLimit && !reached; t += kSweepStep) {
        const V2 c = end + dir * t;
        if (carAt(c, yaw, kShortCarHalfLength, 0).overlaps(target)) {
            reached = true;
        } else if (const Solid* s = firstHit(carAt(c, yaw, kShortCarHalfLength, margin_))) {
            out.push_back("final approach at " + where(c) + " meets a " + s->name);
            break;
        }
    }
    // A blocked approach leaves reached false too, so it adds this line after its own.
    if (!reached) out.push_back("the route's end does not lead into the target");
    return out;
}

}  // namespace parkade::levelgen
