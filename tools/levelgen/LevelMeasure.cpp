#include "LevelMeasure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "GateTiming.h"
#include "LevelPlan.h"
#include "RouteBuilder.h"
#include "RoutePoses.h"
#include "game/CarTuning.h"
#include "game/RouteFollower.h"

namespace parkade::levelgen {

namespace {

constexpr float kStep = 0.2f;         // m between measured car poses
constexpr float kBayStretch = 12.0f;  // m of route before the target that count as the lot
constexpr float kInBay = 3.0f;        // m of route before the target: the car is in its bay
constexpr float kNearBay = 15.0f;     // m round the target that count as parking, not driving
constexpr float kForwardPace = 2.2f, kReversePace = 1.0f, kGearPause = 4.0f;  // as the par time
constexpr float kBig = 99.0f;
// m: the route's arcs are cut into chords of at most kArcStep, its straights are longer. A
// corner where a chord shorter than kChordBelow meets another belongs to an arc.
constexpr float kLongestChord = kArcStep + 0.1f;
constexpr float kChordBelow = kArcStep + 0.5f;
constexpr float kEyeHeight = 1.2f;      // m: a driver's eye
constexpr float kPostSeenAbove = 2.0f;  // m: markings this tall are the target's post
constexpr float kAngledBelow = 75.0f;   // degrees of turn into a bay nose first: angled below
constexpr float kFar = 10.0f;           // m: room beyond this is open ground, measured as this
constexpr int kHatch = 0;
// Where the bot, driving, came closer than this to something solid, the level asks for more
// than its plan shows.
constexpr float kMarginBelow = 0.5f, kMarginWeight = 10.0f;
constexpr float kPlayerOverBot = 0.75f;  // the player-pace time over the bot's, roughly

// A rectangle with its axes worked out once: the gaps below test many points against it.
struct Box {
    V2 centre, half, x, z;
    explicit Box(const Footprint& f)
        : centre(f.centre), half(f.half), x(sideways(f.yaw)), z(heading(f.yaw)) {}
    float distance(V2 p) const {
        const V2 d = p - centre;
        const V2 local(glm::dot(d, x), glm::dot(d, z));
        return glm::length(local - glm::clamp(local, -half, half));
    }
    std::array<V2, 4> corners() const {
        const V2 hx = x * half.x, hz = z * half.y;
        return {centre - hx - hz, centre + hx - hz, centre + hx + hz, centre - hx + hz};
    }
};

// Gap between two shapes seen from above, 0 when they touch. For disjoint convex shapes the
// nearest points include a corner of one of them.
float gap(const Footprint& car, const Footprint& o) {
    if (car.overlaps(o)) return 0;
    const Box c(car);
    if (o.radius > 0) return std::max(0.0f, c.distance(o.centre) - o.radius);
    const Box b(o);
    float best = kBig;
    for (V2 p : c.corners()) best = std::min(best, b.distance(p));
    for (V2 p : b.corners()) best = std::min(best, c.distance(p));
    return best;
}

Footprint boxOf(const LevelVolume& v) {
    Footprint f;
    f.centre = {v.centre.x, v.centre.z};
    f.half = {v.size.x * 0.5f, v.size.z * 0.5f};
    f.yaw = v.yaw;
    return f;
}

using Pose = RoutePose;

Footprint body(const Pose& p, float halfWidth, float halfLength) {
    Footprint f;
    f.centre = p.centre;
    f.yaw = p.yaw;
    f.half = {halfWidth, halfLength};
    return f;
}

std::vector<Pose> posesOf(const std::vector<LevelWaypoint>& route) {
    return routePoses(route, kStep);
}

// What the car's body can run into: the room round the car is measured to these.
std::vector<Footprint> struckOf(const LevelDef& l) {
    std::vector<Footprint> out;
    for (const Solid& s : solidsOf(l))
        if (s.struck()) out.push_back(s.f);
    return out;
}

// The turn into the bay, degrees: the arc of short chords between the straight into the bay and
// the straight before it, read backwards from the route's end.
float lotTurn(const std::vector<LevelWaypoint>& r) {
    float turned = 0;
    bool inArc = false;
    for (std::size_t i = r.size() - 1; i >= 2; --i) {
        const V2 a(r[i - 2].x, r[i - 2].z), b(r[i - 1].x, r[i - 1].z), c(r[i].x, r[i].z);
        const bool chord = glm::length(b - a) < kLongestChord;
        turned += std::remainder(yawOf(c - b) - yawOf(b - a), 360.0f);
        if (!chord && inArc) break;
        inArc = inArc || chord;
    }
    return turned;
}

// m of the drive before the first stop that tell a line-up from a turn round (whose first arc
// is some 9 m long and starts from the way in).
constexpr float kLineUpLooksBack = 12.0f;

BayShape bayShapeOf(const LevelDef& l) {
    const bool kerb = std::any_of(l.obstacles.begin(), l.obstacles.end(),
                                  [](const auto& o) { return o.kind == ObstacleKind::Kerb; });
    if (kerb) return BayShape::Parallel;
    if (l.route.back().reverse) return BayShape::PerpReverse;
    // Backwards on the way and forwards at the end: a turn round in more than one go, or a
    // line-up when the drive up to the first stop runs square to the way into the bay.
    // A start backed out of a bay is not part of the parking.
    const auto onLane =
        std::find_if(l.route.begin() + 1, l.route.end(), [](const auto& w) { return !w.reverse; });
    const auto back = std::find_if(onLane, l.route.end(), [](const auto& w) { return w.reverse; });
    if (back != l.route.end()) {
        const auto at = [](const LevelWaypoint& w) { return V2(w.x, w.z); };
        const V2 in = glm::normalize(at(l.route.back()) - at(l.route[l.route.size() - 2]));
        const V2 stop = at(*(back - 1));
        for (auto w = back - 1; w != l.route.begin(); --w) {
            if (glm::length(at(*w) - stop) > kLineUpLooksBack) break;
            const V2 d = at(*w) - at(*(w - 1));
            if (glm::length(d) > 1e-3f && std::fabs(glm::dot(glm::normalize(d), in)) > 0.5f)
                return BayShape::TurnRound;
        }
        return BayShape::LineUp;
    }
    // Nose first: straight in when the last 14 m of the route do not turn.
    const std::vector<Pose> poses = posesOf(l.route);
    const float end = poses.back().along;
    for (const Pose& p : poses)
        if (p.along > end - 14.0f &&
            std::fabs(std::remainder(p.yaw - poses.back().yaw, 360.0f)) > 20)
            return std::fabs(lotTurn(l.route)) < kAngledBelow ? BayShape::Angled
                                                              : BayShape::PerpForward;
    return BayShape::Straight;
}

float spaceLengthOf(const LevelDef& l) {
    // Parked cars in the target's row: the nearest behind it and the nearest in front.
    const V2 c(l.target.centre.x, l.target.centre.z);
    const V2 along = heading(l.target.yaw), across = sideways(l.target.yaw);
    float behind = -kBig, ahead = kBig;
    for (const auto& o : l.obstacles) {
        if (o.kind != ObstacleKind::ParkedCar) continue;
        const V2 d = V2(o.position.x, o.position.z) - c;
        if (std::fabs(glm::dot(d, across)) > 1.5f) continue;
        const float v = glm::dot(d, along);
        if (v < 0)
            behind = std::max(behind, v + o.size.z * 0.5f);
        else
            ahead = std::min(ahead, v - o.size.z * 0.5f);
    }
    return ahead < kBig && behind > -kBig ? ahead - behind : 0.0f;
}

// Points two arc steps apart give chords long enough that the file's centimetre rounding barely
// moves the radius.
float turnRadius(const std::vector<LevelWaypoint>& r) {
    float tightest = 0;
    for (std::size_t i = 4; i < r.size(); ++i) {
        if (r[i].reverse != r[i - 4].reverse) continue;
        const V2 a(r[i - 4].x, r[i - 4].z), b(r[i - 2].x, r[i - 2].z), c(r[i].x, r[i].z);
        const float ab = glm::length(b - a), bc = glm::length(c - b), ca = glm::length(a - c);
        constexpr float kShortest = 2.0f * kArcStep - 1.0f, kLongest = 2.0f * kArcStep + 0.2f;
        if (ab > kLongest || bc > kLongest || ab < kShortest || bc < kShortest) continue;
        const float cross = std::fabs((b - a).x * (c - a).y - (b - a).y * (c - a).x);
        if (cross < 1e-3f) continue;
        const float radius = ab * bc * ca / (2.0f * cross);
        if (tightest == 0 || radius < tightest) tightest = radius;
    }
    return tightest;
}

// Bends of the drive before the lot: runs of arc samples that turn 40 degrees or more in all.
struct Bends {
    int count = 0, hairpins = 0;
    float turned = 0;  // degrees over all of them
};
Bends bendsOf(const std::vector<LevelWaypoint>& r, float lotStarts) {
    Bends out;
    float turned = 0, along = 0;
    for (std::size_t i = 2; i < r.size(); ++i) {
        const V2 a(r[i - 2].x, r[i - 2].z), b(r[i - 1].x, r[i - 1].z), c(r[i].x, r[i].z);
        along += glm::length(b - a);
        if (r[i].reverse || along > lotStarts) break;
        // A corner at a chord's end belongs to its arc, the one between two straights to itself.
        const bool chordIn = glm::length(b - a) < kChordBelow,
                   chordOut = glm::length(c - b) < kChordBelow;
        const float turn = std::remainder(yawOf(c - b) - yawOf(b - a), 360.0f);
        if (chordIn || chordOut) turned += turn;
        if (!chordOut || i + 1 == r.size()) {
            if (!chordIn && !chordOut) turned += turn;
            if (std::fabs(turned) >= 40.0f) ++out.count, out.turned += std::fabs(turned);
            if (std::fabs(turned) >= kHairpinTurn) ++out.hairpins;
            turned = 0;
        }
    }
    return out;
}

// The pickup's nearest approach to water on the course's bends: lose zones whose nearest point
// of the drive before the lot is on a bend (arc chords of the route). 0: none.
float bendHazardOf(const LevelDef& l, float lotStarts) {
    struct Sample {
        Pose pose;
        bool onBend;
    };
    std::vector<Sample> drive;
    float along = 0;
    for (std::size_t i = 1; i < l.route.size(); ++i) {
        const V2 a(l.route[i - 1].x, l.route[i - 1].z), b(l.route[i].x, l.route[i].z);
        const float length = glm::length(b - a);
        if (l.route[i].reverse || along + length > lotStarts) break;
        if (length < 1e-4f) continue;
        for (float t = 0; t < length; t += 0.5f)
            drive.push_back({{a + (b - a) * (t / length), yawOf(b - a), along + t, false},
                             length <= kLongestChord});
        along += length;
    }
    float best = kBig;
    for (const auto& z : l.loseZones) {
        // A rooftop's border is not water beside the lane.
        if (z.size.z >= l.groundLength * 0.75f || z.size.x >= l.groundWidth * 0.75f) continue;
        float nearest = kBig;
        bool onBend = false;
        for (const Sample& d : drive) {
            const float g = gap(body(d.pose, kCarHalfWidth, kCarHalfLength), boxOf(z));
            if (g < nearest) nearest = g, onBend = d.onBend;
        }
        if (onBend) best = std::min(best, nearest);
    }
    return best < kBig ? best : 0.0f;
}

// A chicane: how far the route swings across its lane between the trigger and just past the
// last drum, and the seconds at the bot's cruise from the car's nose meeting the trigger to
// meeting the first drum.
void weaveOf(const LevelDef& l, const std::vector<Pose>& poses, LevelMeasures& m) {
    for (const LevelDrumZone& d : l.drumZones) {
        const V2 at(d.trigger.centre.x, d.trigger.centre.z);
        const V2 along = heading(d.trigger.yaw), across = sideways(d.trigger.yaw);
        float lastDrum = 0, firstDrum = kBig;
        for (const Vec3& drum : d.drums) {
            const float v = glm::dot(V2(drum.x, drum.z) - at, along);
            lastDrum = std::max(lastDrum, v);
            firstDrum = std::min(firstDrum, v);
        }
        float lo = kBig, hi = -kBig;
        for (const Pose& p : poses) {
            const V2 rel = p.centre - at;
            const float v = glm::dot(rel, along);
            if (v < 0 || v > lastDrum + 3.0f || std::fabs(glm::dot(rel, across)) > 6.0f) continue;
            lo = std::min(lo, glm::dot(rel, across));
            hi = std::max(hi, glm::dot(rel, across));
        }
        m.weaveSwing = std::max(m.weaveSwing, hi > lo ? hi - lo : 0.0f);
        const float warning = firstDrum - kDrumDiameter * 0.5f + d.trigger.size.z * 0.5f;
        m.drumWarning = warning / RouteFollower::kCruise;
    }
}

// Whether the line of sight from a driver's eye to a point of the target passes above or beside
// everything that could hide it (cones and markings do not).
bool seen(const LevelDef& l, V2 eye, V2 point) {
    const float length = glm::length(point - eye);
    for (const auto& o : l.obstacles) {
        if (o.size.y < 0.85f || o.tag == "Environment") continue;
        const Footprint f = footprintOf(o);
        const Box box(f);
        // Most obstacles are nowhere near the line: their bounding circle settles it.
        const V2 d = (point - eye) / length;
        const float along = std::clamp(glm::dot(f.centre - eye, d), 0.0f, length);
        const float reach = f.radius > 0 ? f.radius : glm::length(f.half);
        if (glm::length(eye + d * along - f.centre) > reach) continue;
        // Only the stretch of the line inside the bounding circle can meet it; the steps stay on
        // the same 0.25 m grid from the eye.
        const float first =
            std::max(0.5f, 0.5f + 0.25f * std::floor((along - reach - 0.5f) / 0.25f));
        for (float t = first; t < length - 0.5f && t <= along + reach; t += 0.25f) {
            const V2 p = eye + (point - eye) * (t / length);
            const bool inside =
                f.radius > 0 ? glm::length(p - f.centre) < f.radius : box.distance(p) == 0;
            if (inside) return false;
        }
    }
    return true;
}

// The lot's entrance: where the route comes within 20 m of the target for the first time.
V2 entranceEye(const LevelDef& l, const std::vector<Pose>& poses) {
    const V2 target(l.target.centre.x, l.target.centre.z);
    for (const Pose& p : poses)
        if (glm::length(p.centre - target) < 20.0f) return p.centre;
    return poses.front().centre;
}

// Whether the top of the target's post shows from the entrance at a driver's eye height: only
// what stands taller than the line of sight where it crosses can hide it.
bool postVisible(const LevelDef& l, V2 eye) {
    const auto post = std::find_if(l.obstacles.begin(), l.obstacles.end(), [](const auto& o) {
        return o.kind == ObstacleKind::Marking && o.size.y > kPostSeenAbove;
    });
    if (post == l.obstacles.end()) return false;
    const V2 top(post->position.x, post->position.z);
    const float height = post->position.y + post->size.y * 0.5f - 0.1f;
    const float length = glm::length(top - eye);
    for (const auto& o : l.obstacles) {
        if (o.size.y < 0.85f || o.tag == "Environment") continue;
        const Footprint f = footprintOf(o);
        const V2 d = (top - eye) / length;
        const float along = std::clamp(glm::dot(f.centre - eye, d), 0.0f, length);
        const float reach = f.radius > 0 ? f.radius : glm::length(f.half);
        if (glm::length(eye + d * along - f.centre) > reach) continue;
        const Box box(f);
        const float tall = o.position.y + o.size.y * 0.5f;
        for (float t = 0.5f; t < length - 0.5f; t += 0.25f) {
            const V2 p = eye + (top - eye) * (t / length);
            const float sight = kEyeHeight + (height - kEyeHeight) * t / length;
            const bool inside =
                f.radius > 0 ? glm::length(p - f.centre) < f.radius : box.distance(p) == 0;
            if (tall > sight && inside) return false;
        }
    }
    return true;
}

float visibleShare(const LevelDef& l, V2 eye) {
    const V2 target(l.target.centre.x, l.target.centre.z);
    int visible = 0;
    const V2 across = sideways(l.target.yaw) * (l.target.size.x * 0.5f);
    for (int i = 0; i < 5; ++i) {
        const float f = -1.0f + 0.5f * static_cast<float>(i);
        visible += seen(l, eye, target + across * f) ? 1 : 0;
    }
    return static_cast<float>(visible) / 5.0f;
}

// The part of a leg within kNearBay of the target: a long straight chord whose middle is far
// still ends near it.
float nearShare(V2 a, V2 b, V2 target) {
    const int n = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / 0.25f)));
    int in = 0;
    for (int i = 0; i < n; ++i) {
        const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        if (glm::length(a + (b - a) * f - target) < kNearBay) ++in;
    }
    return static_cast<float>(in) / static_cast<float>(n);
}

float difficultyOf(const LevelMeasures& m) {
    // Each term is in "seconds of a patient driver's attention"; see docs/levels.md.
    // The player-pace time where it was measured (counted at the bot's pace, which the weights
    // were fitted to), else the bot's, else the estimate.
    const float time = m.playerTime > 0 ? m.playerTime / kPlayerOverBot
                       : m.botTime > 0  ? m.botTime
                                        : m.driveTime;
    float d = time * 0.25f;
    d += 6.0f * static_cast<float>(m.gearChanges);
    d += 2.0f * static_cast<float>(m.bends) + 3.0f * static_cast<float>(m.hairpins);
    // Angled: nose-in with a blind side; a turn round: two stops at full lock, then nose-in; a
    // line-up: backed round at the lot's radius, then straight into a tight bay.
    const float bayBase[] = {0.0f, 4.0f, 7.0f, 7.0f, 5.0f, 6.0f, 5.0f};
    d += bayBase[static_cast<int>(m.bay)];
    d += 14.0f * std::max(0.0f, 1.2f - m.bayPickupClearance);
    d += 8.0f * std::max(0.0f, 0.9f - m.pickupClearance);
    if (m.spaceLength > 0) d += 5.0f * std::max(0.0f, 2.6f - m.spaceLength / 5.4f);
    if (m.tightestRadius > 0) d += 6.0f * std::max(0.0f, 9.0f - m.tightestRadius) / 9.0f;
    d += 4.0f * static_cast<float>(m.movers) + 2.0f * static_cast<float>(m.drums);
    d += 1.5f * m.weaveSwing;
    // A car across the way is harder to read than a gate; a timed gate asks for pace or patience.
    d += 2.0f * static_cast<float>(m.crossings) + 3.0f * static_cast<float>(m.timedGates);
    d += std::min(2.0f, 0.5f * static_cast<float>(m.bollards));
    if (m.loseZones > 0) d += 3.0f + 4.0f * std::max(0.0f, 3.0f - m.nearestHazard) / 3.0f;
    if (m.botTime > 0) d += kMarginWeight * std::max(0.0f, kMarginBelow - m.botMargin);
    return d;
}

}  // namespace

const char* bayShapeName(BayShape shape) {
    switch (shape) {
        case BayShape::Straight:
            return "straight";
        case BayShape::PerpForward:
            return "nose-in";
        case BayShape::PerpReverse:
            return "reverse-in";
        case BayShape::Parallel:
            return "parallel";
        case BayShape::Angled:
            return "angled";
        case BayShape::TurnRound:
            return "k-turn";
        case BayShape::LineUp:
            return "line-up";
    }
    return "?";
}

namespace {

struct Room {
    float anywhere = kBig;  // the least round the body along the route
    float inBay = kBig;     // the least beside it in the last kInBay before `end`
};

// The room round a car's body of half width and length `half` along the route, to `solids`,
// until it meets the target; `end`: where along the route it does.
Room roomAlong(const std::vector<Pose>& poses, const std::vector<Footprint>& solids, V2 half,
               const Footprint& target, float end) {
    Room out;
    std::vector<float> reach;
    for (const Footprint& f : solids)
        reach.push_back(f.radius > 0 ? f.radius : glm::length(f.half));
    const float carReach = glm::length(half);
    std::size_t nearest = solids.size();  // the solid nearest the last pose
    for (const Pose& p : poses) {
        if (body(p, half.x, half.y).overlaps(target)) break;
        const Footprint car = body(p, half.x, half.y);
        float room = kFar;
        // The nearest solid of the last pose first: with its gap in hand, a lower bound from the
        // bounding circles settles most of the others.
        auto visit = [&](std::size_t i) {
            if (glm::length(solids[i].centre - p.centre) - reach[i] - carReach >= room) return;
            const float g = gap(car, solids[i]);
            if (g < room) room = g, nearest = i;
        };
        if (nearest < solids.size()) visit(nearest);
        for (std::size_t i = 0; i < solids.size(); ++i)
            if (i != nearest) visit(i);
        if (p.along > end - kInBay) {
            // In the bay the wall behind the target is always the target's depth away: the room
            // that counts is beside the car.
            const Footprint side = body(p, half.x, half.y - 0.6f);
            for (std::size_t i = 0; i < solids.size(); ++i) {
                const float bound = glm::length(solids[i].centre - p.centre) - reach[i] - carReach;
                if (bound >= kFar || bound >= out.inBay) continue;
                out.inBay = std::min(out.inBay, gap(side, solids[i]));
            }
        }
        out.anywhere = std::min(out.anywhere, room);
    }
    return out;
}

// The same on one car's own ground and route.
Room roomOf(const LevelDef& own, V2 half) {
    const std::vector<Pose> poses = posesOf(own.route);
    const Footprint target = boxOf(own.target);
    float end = poses.back().along;
    for (const Pose& p : poses)
        if (body(p, half.x, half.y).overlaps(target)) {
            end = p.along;
            break;
        }
    return roomAlong(poses, struckOf(own), half, target, end);
}

}  // namespace

LevelMeasures measureLevel(const LevelDef& level, const std::optional<BotRow>& bot) {
    // What does not differ per car is read from the pickup's ground, the one it is laid for.
    const LevelDef l = level.forCar(kBiggestCar);
    LevelMeasures m;
    if (bot) {
        m.botLost = !bot->won();
        m.botTime = m.botLost ? 0.0f : bot->meanSeconds();
        m.botMargin = bot->leastMargin();
        m.botNearBay = bot->nearBay;
        m.playerLost = !bot->playerWon();
        m.playerTime = m.playerLost ? 0.0f : bot->playerMeanSeconds();
        m.playerNearBay = bot->playerNearBay;
    }
    m.bay = bayShapeOf(l);
    const std::vector<Pose> poses = posesOf(l.route);
    const std::vector<Footprint> solids = struckOf(l);
    const Footprint target = boxOf(l.target);
    const V2 targetAt = target.centre;
    // Where the car's body meets the target: the route runs on into it.
    float end = poses.back().along;
    for (const Pose& p : poses)
        if (carAt(p.centre, p.yaw, kCarHalfLength, 0).overlaps(target)) {
            end = p.along;
            break;
        }
    std::array<Room, kCarCount> room;
    for (int c = 0; c < kCarCount; ++c) {
        const Vec3 half = carTuning(c).chassisHalfExtents;
        const LevelDef own = level.forCar(c);
        const auto i = static_cast<std::size_t>(c);
        room[i] = roomOf(own, {half.x, half.z});
        m.carBayRoom[i] = room[i].inBay;
        if (m.bay == BayShape::Parallel)
            m.carSpaceLengths[i] = spaceLengthOf(own) / (2.0f * half.z);
    }
    m.hatchClearance = room[kHatch].anywhere, m.bayHatchClearance = room[kHatch].inBay;
    m.pickupClearance = room[kBiggestCar].anywhere, m.bayPickupClearance = room[kBiggestCar].inBay;
    m.routeLength = poses.back().along;
    for (std::size_t i = 2; i < l.route.size(); ++i)
        if (l.route[i].reverse != l.route[i - 1].reverse) ++m.gearChanges;
    float near = 0;
    for (std::size_t i = 1; i < l.route.size(); ++i) {
        const V2 a(l.route[i - 1].x, l.route[i - 1].z), b(l.route[i].x, l.route[i].z);
        const float t = glm::length(b - a) / (l.route[i].reverse ? kReversePace : kForwardPace);
        m.driveTime += t;
        near += t * nearShare(a, b, targetAt);
    }
    near += kGearPause * static_cast<float>(m.gearChanges);  // every change is made at the bay
    m.driveTime += kGearPause * static_cast<float>(m.gearChanges);
    m.nearBayShare = m.driveTime > 0 ? near / m.driveTime : 0;
    m.tightestRadius = turnRadius(l.route);
    const Bends bends = bendsOf(l.route, end - kBayStretch);
    m.bends = bends.count;
    m.hairpins = bends.hairpins;
    m.turnTotal = bends.turned;
    weaveOf(l, poses, m);
    m.spaceLength = m.bay == BayShape::Parallel ? spaceLengthOf(l) : 0.0f;
    m.movers = static_cast<int>(l.movers.size());
    const auto gate = std::find_if(l.movers.begin(), l.movers.end(),
                                   [](const LevelMover& g) { return g.kind == MoverKind::Gate; });
    for (const LevelMover& mover : l.movers) m.crossings += mover.kind == MoverKind::Car ? 1 : 0;
    if (gate != l.movers.end())
        if (const auto w = gateWindow(l, *gate); w && w->timed()) {
            m.timedGates = 1;
            m.briskSpare = w->briskSpare();
            m.gateWait = w->opensAt - w->botThrough;
        }
    m.bollards =
        static_cast<int>(std::count_if(l.obstacles.begin(), l.obstacles.end(), [](const auto& o) {
            return o.kind == ObstacleKind::Bollard;
        }));
    m.drums = 2 * static_cast<int>(l.drumZones.size());
    float hazard = kBig;
    for (const auto& z : l.loseZones) {
        const Footprint f = boxOf(z);
        ++m.loseZones;
        for (const Pose& p : poses)
            hazard = std::min(hazard, gap(carAt(p.centre, p.yaw, kCarHalfLength, 0), f));
    }
    m.nearestHazard = m.loseZones ? hazard : 0.0f;
    m.bendHazard = bendHazardOf(l, end - kBayStretch);
    if (m.hatchClearance >= kBig) m.hatchClearance = m.pickupClearance = 0;
    if (m.bayHatchClearance >= kBig) m.bayHatchClearance = m.bayPickupClearance = 0;
    for (float& room : m.carBayRoom)
        if (room >= kBig) room = 0;
    float closest = kBig;
    for (const Pose& p : poses) {
        const float d = glm::length(p.centre - V2(l.restart2.x, l.restart2.z));
        if (d < closest) closest = d, m.restartToBay = poses.back().along - p.along;
    }
    const V2 eye = entranceEye(l, poses);
    m.targetVisible = visibleShare(l, eye);
    m.postVisible = postVisible(l, eye);
    m.difficulty = difficultyOf(m);
    return m;
}

float nearestApproach(const LevelDef& level, const std::vector<Footprint>& bodies) {
    const std::vector<Footprint> solids = struckOf(level);
    float best = kFar;
    for (const Footprint& b : bodies) {
        const float reach = glm::length(b.half);
        for (const Footprint& s : solids) {
            // Bounding circles settle nearly every pair.
            const float bound = glm::length(s.centre - b.centre) - reach -
                                (s.radius > 0 ? s.radius : glm::length(s.half));
            if (bound < best) best = std::min(best, gap(b, s));
        }
    }
    return best;
}

std::vector<V2> routeShape(const LevelDef& l, int samples) {
    std::vector<V2> pts;
    std::vector<float> along{0};
    for (const auto& w : l.route) {
        const V2 p(w.x, w.z);
        if (!pts.empty()) along.push_back(along.back() + glm::length(p - pts.back()));
        pts.push_back(p);
    }
    const V2 origin = pts.front();
    const float yaw = l.start.yaw;
    std::vector<V2> out;
    std::size_t j = 1;
    for (int i = 0; i < samples; ++i) {
        const float s = along.back() * static_cast<float>(i) / static_cast<float>(samples - 1);
        while (j + 1 < pts.size() && along[j] < s) ++j;
        const float span = std::max(along[j] - along[j - 1], 1e-4f);
        const V2 p =
            pts[j - 1] + (pts[j] - pts[j - 1]) * std::clamp((s - along[j - 1]) / span, 0.0f, 1.0f);
        const V2 d = p - origin;
        out.push_back({glm::dot(d, sideways(yaw)), glm::dot(d, heading(yaw))});
    }
    return out;
}

float shapeDistance(const std::vector<V2>& a, const std::vector<V2>& b) {
    float plain = 0, mirrored = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const V2 d = a[i] - b[i], e = a[i] - V2(-b[i].x, b[i].y);
        plain += glm::dot(d, d);
        mirrored += glm::dot(e, e);
    }
    const float n = static_cast<float>(std::max<std::size_t>(1, a.size()));
    return std::sqrt(std::min(plain, mirrored) / n);
}

bool nearDuplicate(const LevelDef& a, const LevelMeasures& ma, const LevelDef& b,
                   const LevelMeasures& mb) {
    if (ma.bay != mb.bay || ma.bends != mb.bends || ma.hairpins != mb.hairpins ||
        ma.gearChanges != mb.gearChanges || ma.movers != mb.movers ||
        ma.crossings != mb.crossings || ma.timedGates != mb.timedGates ||
        (ma.bollards > 0) != (mb.bollards > 0) || (ma.drums > 0) != (mb.drums > 0) ||
        ma.loseZones != mb.loseZones)
        return false;
    return shapeDistance(routeShape(a), routeShape(b)) < 2.5f;
}

std::map<int, float> readBotTimes(const std::string& file) {
    std::map<int, float> out;
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + ": cannot read");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        int level = 0, n = 0;
        float par = 0, t = 0, sum = 0;
        if (!(s >> level >> par)) continue;
        while (n < 4 && s >> t) sum += t, ++n;
        if (n == 4) out[level] = sum / 4.0f;
    }
    return out;
}

}  // namespace parkade::levelgen
