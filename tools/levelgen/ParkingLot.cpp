#include "ParkingLot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "game/CarTuning.h"

namespace parkade::levelgen {

namespace {

constexpr float kBayDepth = 6.5f;  // room for the pickup, the target and a little
constexpr float kTargetDepth = 0.5f;
constexpr float kTargetHeight = 0.6f;  // the raycast car's body must meet it: its wheels are rays
// The route stops a little past where the shortest car's nose meets the target, so every car
// reaches it while following the route.
constexpr float kRouteIntoTarget = kShortCarHalfLength - 1.0f;
constexpr float kParallelTightest = 6.1f;  // m: the pickup turns its centre round 6 m
constexpr float kParallelAskew = 36.0f;    // degrees a tight space is entered at
// The plan's place (0 first, 1 last) from which parallel spaces are at their tightest.
constexpr float kTightestSpaceAt = 99.0f / 150.0f;
constexpr float kNimbleCloser = 0.06f;  // m, see closerFor
// Dead ends: the turn's arcs close in on the pickup's full lock; its forward arcs are drawn
// long enough to bring the car across to the bay.
constexpr float kTurnTightest = 6.8f, kTurnWidest = 7.0f;
constexpr float kTurnFirstArc = 70.0f, kTurnLongestArc = 85.0f;
constexpr float kFiveFirstArc = 40.0f;  // a five-point turn's first and last arcs, at least
constexpr float kTurnBayTightest = 2.35f;
// Wider bays would widen the row past the turn's sweep, and the box with it.
constexpr float kTurnBayWidest = 3.2f;
constexpr float kTurnFunnel = 3.0f;  // m over which the lane narrows to the dead end's neck
constexpr int kTurnCar = 2;          // the pickup, whose full lock the dead end is drawn for
constexpr float kTurnLineUp = 5.0f;
// The bot stops within a few centimetres of a cusp at a dead end's crawl; its walls allow this.
constexpr float kTurnOvershoot = 0.3f;  // m of straight between the turn and the bay's mouth
constexpr float kBig = 1e9f;
// Nose first into a bay narrower than this, one turn in swings the pickup's front into the
// neighbour: the car backs round to line up square across the apron, then drives straight in.
constexpr float kTurnInTightest = 2.55f;
constexpr float kStopRollsOn = 0.6f;  // m, as the clearance check allows at a gear change
constexpr float kParkedLength = 4.6f, kParkedWidth = 1.85f, kParkedHeight = 1.5f;
constexpr float kPostDiameter = 0.25f, kPostHeight = 0.9f;
constexpr float kPostIn = 0.2f;  // m into the bay from its mouth, short of a parked car's nose
// m beyond the check's own room: the pickup's corners swing wider of the route than its sides
constexpr float kPostRoom = 0.3f;

}  // namespace

ParkingLot::ParkingLot(const LevelPlan& plan, Random& random, const Course& course,
                       const ClearanceCheck& check)
    : route_(course.route),
      plan_(plan),
      random_(random),
      frame_{course.end()},
      side_(random.sign()),
      hw_(course.laneHalfWidth),
      check_(check) {}

Lot ParkingLot::lay(const LevelPlan& plan, Random& random, const Course& course,
                    const ClearanceCheck& check) {
    ParkingLot lot(plan, random, course, check);
    lot.build();
    const std::vector<LevelWaypoint>& all = lot.route_.points();
    return {lot.layout_.level(),
            {all.begin() + static_cast<std::ptrdiff_t>(course.route.size()), all.end()},
            lot.cars_};
}

namespace {

// Half the difference in width, and late in the plan (`place` 0 first, 1 last) up to
// kNimbleCloser more for a car that turns tighter than the pickup.
float closerFor(int car, float place) {
    const float nimble = car == kBiggestCar ? 0.0f : std::clamp(place * 2.0f - 1.0f, 0.0f, 1.0f);
    return kCarHalfWidth - carTuning(car).chassisHalfExtents.x + kNimbleCloser * nimble;
}

}  // namespace

template <class Lay>
void ParkingLot::eachCar(Lay lay) {
    cars_.resize(kCarCount);
    for (int c = 0; c < kCarCount; ++c) {
        LayoutBuilder into;
        lay(into, closerFor(c, planPlace()));
        auto& own = cars_[static_cast<std::size_t>(c)].obstacles;
        const auto& laid = into.level().obstacles;
        own.insert(own.end(), laid.begin(), laid.end());
    }
}

void ParkingLot::carTargets(float u, float v, float localYaw, float width) {
    target(u, v, localYaw, width);
    cars_.resize(kCarCount);
    for (int c = 0; c < kCarCount; ++c) {
        LevelVolume t = layout_.level().target;
        t.size.x = width - 2.0f * closerFor(c, planPlace());
        cars_[static_cast<std::size_t>(c)].target = t;
    }
}

void ParkingLot::build() {
    switch (plan_.bay) {
        case BayKind::Straight:
            straightBay();
            break;
        case BayKind::PerpForward:
            apron(false);
            break;
        case BayKind::PerpReverse:
            apron(true);
            break;
        case BayKind::Parallel:
            parallelSpace();
            break;
        case BayKind::Angled:
            angledApron();
            break;
        case BayKind::TurnRound:
            deadEnd();
            break;
    }
}

int ParkingLot::decoyBay(int k, int bays) const {
    // The open bay the driver passes first, away from the target's neighbours.
    if (!plan_.decoy) return -1;
    return k >= 2 ? 0 : k + 2 < bays ? bays - 1 : -1;
}

void ParkingLot::line(float u0, float v0, float u1, float v1, float outU, float outV,
                      EdgeStyle style) {
    layout_.line(at(u0, v0), at(u1, v1), dir(outU, outV), style);
}

void ParkingLot::target(float u, float v, float localYaw, float width) {
    LevelVolume& t = layout_.level().target;
    const V2 c = at(u, v);
    t.centre = {c.x, kTargetHeight * 0.5f, c.y};
    t.size = {width, kTargetHeight, kTargetDepth};
    t.yaw = yaw(localYaw);
}

// On a rooftop the apron's far side is the roof's edge: a driver who swings wide goes over.
void ParkingLot::farSide(float far, float end, EdgeStyle style, float from) {
    if (!plan_.edgeZones) {
        line(-far, from, -far, end, -1, 0, style);
        return;
    }
    constexpr float kWidth = 2.0f;
    layout_.loseZone(at(-far - 0.05f - kWidth * 0.5f, (from + end) * 0.5f), yaw(0), kWidth,
                     end - from);
}

void ParkingLot::parkedCar(float u, float v, float localYaw) {
    parkedCar(layout_, u, v, localYaw);
}

void ParkingLot::parkedCar(LayoutBuilder& into, float u, float v, float localYaw) {
    into.box(ObstacleKind::ParkedCar, at(u, v), yaw(localYaw), kParkedWidth, kParkedHeight,
             kParkedLength);
}

bool ParkingLot::post(V2 lot) {
    const V2 p = at(lot.x, lot.y);
    Footprint f;
    f.centre = p;
    f.radius = kPostDiameter * 0.5f;
    if (!ClearanceCheck(check_.margin() + kPostRoom).sweepClear(route_.points(), f)) return false;
    layout_.cylinder(ObstacleKind::Bollard, p, kPostDiameter, kPostHeight);
    return true;
}

void ParkingLot::posts(V2 lineA, V2 lineB, V2 into) {
    if (!plan_.posts) return;
    // Away from the bay, across its lines.
    const V2 away = glm::normalize(V2(into.y, -into.x)) * (lineB.y > lineA.y ? 1.0f : -1.0f);
    for (const auto& [line, out] : {std::pair{lineA, away}, std::pair{lineB, -away}})
        for (float off = 0; off <= 0.75f; off += 0.05f)
            if (post(line + into * kPostIn + out * off)) break;
    // A garage's entrance: a post each side, just inside where the lane comes in.
    if (plan_.lotEdges == EdgeStyle::Walls)
        for (const float s : {-1.0f, 1.0f}) post({s * (hw_ - 0.3f), 0.3f});
}

void ParkingLot::straightBay() {
    const float hb = plan_.bayWidth * 0.5f;
    const float funnel = hw_ > hb + 0.3f ? 6.0f : 0.0f;
    const float bayHalf = funnel > 0 ? hb : hw_;
    const float back = funnel + kBayDepth;
    const EdgeStyle style = plan_.edges;
    for (const float s : {-1.0f, 1.0f}) {
        if (funnel > 0) line(s * hw_, 0, s * hb, funnel, s, 0, style);
        line(s * bayHalf, funnel, s * bayHalf, back, s, 0, style);
        layout_.marking(at(s * (bayHalf - 0.15f), funnel), at(s * (bayHalf - 0.15f), back));
    }
    line(-bayHalf - 0.6f, back, bayHalf + 0.6f, back, 0, 1, EdgeStyle::Walls);
    target(0, back - kTargetDepth * 0.5f, 0, 2.0f * bayHalf - 0.2f);
    CoursePath in({at(0, 0), yaw(0)});
    in.straight(back - kTargetDepth - kRouteIntoTarget);
    route_.follow(in, 0, false);
}

void ParkingLot::apron(bool reverse) {
    const float r = plan_.lotRadius;
    const float wb = plan_.bayWidth;
    // The bays open onto the apron this far across. A tight bay gets a longer straight in
    // before its mouth: the room to line up is part of the manoeuvre.
    // Nose first, the long front of the pickup swings wide: it always gets the full straight.
    const float lineUp = reverse ? std::clamp((3.2f - wb) * 4.0f, 0.0f, 3.0f) : 4.0f;
    const bool square = !reverse && wb < kTurnInTightest - 0.01f;
    const Sweep sweep = square ? backRound(r) : Sweep{};
    const float entrance = square ? std::max(hw_ + 0.3f, sweep.right) : r + 1.5f + lineUp;
    const int bays = random_.between(5, 7);
    const int k = random_.between(1, bays - 2);
    float vb = std::max(reverse ? 0.0f : r + 2.0f, (static_cast<float>(k) + 0.5f) * wb + 1.0f);
    if (square) vb = std::max(vb, 0.2f - sweep.low);
    const float row0 = vb - (static_cast<float>(k) + 0.5f) * wb;
    const float row1 = row0 + static_cast<float>(bays) * wb;
    const float end = reverse  ? std::max(row1, vb + r + kCarHalfLength + 2.0f)
                      : square ? std::max(row1, vb + sweep.high) + 0.1f
                               : std::max(row1, vb + 4.0f) + 1.0f;
    const float far =
        std::max({hw_, kCarHalfWidth + 1.0f + plan_.apronSpare, square ? -sweep.left : 0.0f});
    const float backU = entrance + kBayDepth;
    const EdgeStyle style = plan_.lotEdges;

    // The apron's border, open where the lane comes in.
    if (far - hw_ > 0.3f) line(-far, 0, -hw_, 0, 0, -1, style);
    line(hw_, 0, entrance, 0, 0, -1, style);
    farSide(far, end, style);
    line(-far, end, end > row1 + 0.1f ? entrance : backU, end, 0, 1, style);
    if (row0 > 0.3f) line(entrance, 0, entrance, row0, 1, 0, style);
    if (end - row1 > 0.3f) line(entrance, row1, entrance, end, 1, 0, style);
    line(backU, row0, backU, row1, 1, 0, EdgeStyle::Walls);
    line(entrance, row0, backU, row0, 0, -1, EdgeStyle::Walls);
    line(entrance, row1, backU, row1, 0, 1, EdgeStyle::Walls);

    for (int j = 0; j <= bays; ++j) {
        const float v = row0 + static_cast<float>(j) * wb;
        const float towards = j == k ? 1.0f : j == k + 1 ? -1.0f : 0.0f;  // the target bay's
        if (towards == 0)
            layout_.marking(at(entrance, v), at(backU, v));
        else
            eachCar([&](LayoutBuilder& into, float closer) {
                into.marking(at(entrance, v + towards * closer), at(backU, v + towards * closer));
            });
    }
    for (int j = 0; j < bays; ++j) {
        if (j == k || !plan_.parkedNeighbours || j == decoyBay(k, bays)) continue;
        const bool neighbour = j == k - 1 || j == k + 1;
        if (!neighbour && !random_.chance(0.75f)) continue;
        // Neighbours of a tight bay are parked square: the room is in the bay's width.
        const float play = std::clamp((wb - kParkedWidth) * 0.5f - 0.25f, 0.0f, 0.15f);
        const float skew = std::clamp((wb - 2.4f) * 4.0f, 0.3f, 2.0f);
        const float u = entrance + kBayDepth * 0.5f + random_.uniform(-0.3f, 0.3f);
        const float v = row0 + (static_cast<float>(j) + 0.5f) * wb + random_.uniform(-play, play);
        const float turned = 90.0f + random_.uniform(-skew, skew);
        if (!neighbour)
            parkedCar(u, v, turned);
        else
            eachCar([&](LayoutBuilder& into, float closer) {
                parkedCar(into, u, v + (j < k ? closer : -closer), turned);
            });
    }
    carTargets(backU - kTargetDepth * 0.5f, vb, 90, wb - 0.3f);
    // A garage's pillars stand at the back of the bay lines, beside the parked cars' noses.
    if (plan_.bollards)
        for (int j = 0; j <= bays; ++j) {
            const float v = row0 + static_cast<float>(j) * wb;
            const float towards = j == k ? 1.0f : j == k + 1 ? -1.0f : 0.0f;  // the target bay's
            auto pillar = [&](LayoutBuilder& into, float closer) {
                into.box(ObstacleKind::Pillar, at(backU - 0.45f, v + towards * closer), yaw(0),
                         0.3f, 2.6f, 0.3f);
            };
            if (towards == 0)
                pillar(layout_, 0);
            else
                eachCar(pillar);
        }

    const float finalU = backU - kTargetDepth - kRouteIntoTarget;
    if (square) {
        // Past the bay by the turn's radius, back round to face it a car's length out, in.
        CoursePath past({at(0, 0), yaw(0)});
        past.straight(vb + r);
        route_.follow(past, 0, false);
        CoursePath back({at(0, vb + r), yaw(180)});
        back.arc(r, side_ * 90.0f);
        route_.follow(back, 0, true);
        CoursePath in({back.end().p, back.end().yaw + 180.0f});
        in.straight(finalU - across(back.end().p));
        route_.follow(in, 0, false);
    } else if (!reverse) {
        CoursePath in({at(0, 0), yaw(0)});
        in.straight(vb - r);
        in.arc(r, side_ * 90.0f);
        in.straight(finalU - r);
        route_.follow(in, 0, false);
    } else {
        CoursePath past({at(0, 0), yaw(0)});
        past.straight(vb + r);
        route_.follow(past, 0, false);
        CoursePath back({at(0, vb + r), yaw(180)});
        back.arc(r, -side_ * 90.0f);
        back.straight(finalU - r);
        route_.follow(back, 0, true);
    }
    const float kf = static_cast<float>(k);
    posts({entrance, row0 + kf * wb}, {entrance, row0 + (kf + 1.0f) * wb}, {1, 0});
    if (plan_.aislePillars) aislePillars(far, end);
}

void ParkingLot::aislePillars(float far, float end) {
    // Every few metres along the far side, each as far in towards the route as its sweep
    // leaves room for (the check's margin and a little more), or left out: where the car's
    // nose swings wide, backing or turning into a bay, a wider swing meets one.
    constexpr float kPitch = 5.0f, kSize = 0.4f, kHeight = 2.6f, kRoom = 0.25f;
    constexpr float kReach = 1.5f;  // m in from the wall, at most
    const ClearanceCheck check(check_.margin() + kRoom);
    const float atWall = -far + 0.5f * kSize + 0.05f;
    for (float v = 3.0f; v < end - 1.0f; v += kPitch)
        for (float u = atWall + kReach; u >= atWall; u -= 0.05f) {
            Footprint f;
            f.centre = at(u, v);
            f.half = {0.5f * kSize, 0.5f * kSize};
            f.yaw = yaw(0);
            if (!check.sweepClear(route_.points(), f)) continue;
            layout_.box(ObstacleKind::Pillar, f.centre, f.yaw, kSize, kHeight, kSize);
            break;
        }
}

ParkingLot::Sweep ParkingLot::backRound(float r) const {
    // From the lane's centre at the lot's start, past by r then back round r to face the bays:
    // what the pickup's corners cover, grown by the check's margin and the level's spare.
    const float grow = check_.margin() + 0.15f + 0.25f * plan_.apronSpare;
    CoursePath back({at(0, r), yaw(180)});
    back.arc(r, side_ * 90.0f);
    // Each stop may roll on as far as the check allows.
    Sweep out{kBig, -kBig, kBig, r + kCarHalfLength + grow + kStopRollsOn};
    const Pose2 last = back.end();
    for (float s = 0; s <= back.length() + kStopRollsOn; s += 0.2f) {
        const Pose2 p = s <= back.length()
                            ? back.at(s)
                            : Pose2{last.p + heading(last.yaw) * (s - back.length()), last.yaw};
        const V2 x = sideways(p.yaw) * (kCarHalfWidth + grow);
        const V2 z = heading(p.yaw) * (kCarHalfLength + grow);
        for (const V2 c : {p.p - x - z, p.p + x - z, p.p + x + z, p.p - x + z}) {
            const float u = across(c);
            const float v = glm::dot(c - frame_.origin.p, heading(frame_.origin.yaw));
            out.left = std::min(out.left, u), out.right = std::max(out.right, u);
            out.low = std::min(out.low, v);
        }
    }
    return out;
}

void ParkingLot::angledApron() {
    const float r = plan_.lotRadius, wb = plan_.bayWidth;
    const float angle = random_.chance(0.5f) ? 45.0f : 60.0f;        // from the lane's direction
    const V2 d(std::sin(radians(angle)), std::cos(radians(angle)));  // into a bay, (u, v)
    const float pitch = wb / d.x;  // between bay lines along the row
    // Nose first the pickup gets the full straight before the mouth, as in a square bay.
    const float straightIn = 4.0f + 1.5f;
    const float entrance = r * (1.0f - d.y) + straightIn * d.x;
    const int bays = random_.between(5, 7);
    const int k = random_.between(1, bays - 2);
    // The turn starts on the lane at least a car's length in.
    const float vm =
        std::max(r * d.x + straightIn * d.y + 3.0f, (static_cast<float>(k) + 0.5f) * pitch + 1.0f);
    const float row0 = vm - (static_cast<float>(k) + 0.5f) * pitch;
    const float row1 = row0 + static_cast<float>(bays) * pitch;
    // Mouth and back run along the row, slanted to the car: the bay is deeper along its middle,
    // so a rectangle the bay's depth, as wide as the target or the pickup, fits inside.
    const float slant = std::max((wb - 0.3f) * 0.5f, kCarHalfWidth + 0.4f) * d.y / d.x;
    const V2 deep = d * (kBayDepth + slant);  // from a bay's mouth to its back
    const float end = row1 + deep.y + 1.0f;
    const float far = std::max(hw_, kCarHalfWidth + 1.0f + plan_.apronSpare);
    const EdgeStyle style = plan_.lotEdges;
    auto mouth = [&](float j) { return V2(entrance, row0 + j * pitch); };
    auto lineAt = [&](V2 a, V2 b, V2 out, EdgeStyle e) {
        line(a.x, a.y, b.x, b.y, out.x, out.y, e);
    };

    // The apron's border, open where the lane comes in; the row's ends and back are walls.
    if (far - hw_ > 0.3f) line(-far, 0, -hw_, 0, 0, -1, style);
    line(hw_, 0, entrance, 0, 0, -1, style);
    farSide(far, end, style);
    line(-far, end, entrance, end, 0, 1, style);
    if (row0 > 0.3f) line(entrance, 0, entrance, row0, 1, 0, style);
    lineAt(mouth(static_cast<float>(bays)), {entrance, end}, {1, 0}, style);
    lineAt(mouth(0) + deep, mouth(static_cast<float>(bays)) + deep, {1, 0}, EdgeStyle::Walls);
    lineAt(mouth(0), mouth(0) + deep, {d.y, -d.x}, EdgeStyle::Walls);
    lineAt(mouth(static_cast<float>(bays)), mouth(static_cast<float>(bays)) + deep, {-d.y, d.x},
           EdgeStyle::Walls);

    // Square to the bays, a metre nearer the target bay is 1/d.x along the row.
    for (int j = 0; j <= bays; ++j) {
        const V2 m = mouth(static_cast<float>(j));
        const float towards = j == k ? 1.0f : j == k + 1 ? -1.0f : 0.0f;  // the target bay's
        if (towards == 0)
            layout_.marking(at(m.x, m.y), at(m.x + deep.x, m.y + deep.y));
        else
            eachCar([&](LayoutBuilder& into, float closer) {
                const V2 n = m + V2(0, towards * closer / d.x);
                into.marking(at(n.x, n.y), at(n.x + deep.x, n.y + deep.y));
            });
    }
    for (int j = 0; j < bays; ++j) {
        if (j == k || !plan_.parkedNeighbours || j == decoyBay(k, bays)) continue;
        const bool neighbour = j == k - 1 || j == k + 1;
        if (!neighbour && !random_.chance(0.75f)) continue;
        const V2 c = mouth(static_cast<float>(j) + 0.5f) +
                     d * ((slant + kBayDepth) * 0.5f + random_.uniform(-0.3f, 0.3f));
        const float turned = angle + random_.uniform(-0.5f, 0.5f);
        if (!neighbour)
            parkedCar(c.x, c.y, turned);
        else
            eachCar([&](LayoutBuilder& into, float closer) {
                parkedCar(into, c.x, c.y + (j < k ? closer : -closer) / d.x, turned);
            });
    }
    const V2 t = mouth(static_cast<float>(k) + 0.5f) + d * (kBayDepth - kTargetDepth * 0.5f);
    carTargets(t.x, t.y, angle, wb - 0.3f);

    const float vs = vm - r * d.x - straightIn * d.y;
    CoursePath in({at(0, 0), yaw(0)});
    in.straight(vs);
    in.arc(r, side_ * angle);
    in.straight(straightIn + kBayDepth - kTargetDepth - kRouteIntoTarget);
    route_.follow(in, 0, false);
    posts(mouth(static_cast<float>(k)), mouth(static_cast<float>(k) + 1.0f), d);
}

void ParkingLot::deadEnd() {
    // The lane narrows into a box too narrow for the pickup to turn round in (it needs about
    // 15 m across). The bays line the box's near side beside the way in, their mouths facing
    // in, so the car turns round in three goes (or five, late on) and drives in nose first.
    const float wb = std::clamp(plan_.bayWidth, kTurnBayTightest, kTurnBayWidest);
    const float r = std::clamp(plan_.lotRadius - 0.7f, kTurnTightest, kTurnWidest);
    const float spare = 0.15f + 0.25f * plan_.apronSpare;  // beyond the check's own margin
    const float neck = std::min(hw_, kCarHalfWidth + check_.margin() + spare);
    const float box = hw_ - neck > 0.2f ? kTurnFunnel : 0.0f;  // where the box begins
    // The bay is the first of its row, a wall along its line towards the neck (or out of the
    // check's way in a tight bay); the turn brings the car across to it.
    const float wallOff = std::max(0.5f * wb, kCarHalfWidth + check_.margin() + 0.03f);
    const float need = neck + 0.5f + wallOff + 0.1f;
    // The turn starts far enough in that the car stays clear of the near side all through, and
    // leaves it a straight to line up on before the bay's mouth.
    float start = box + kBayDepth + kCarHalfLength + kTurnLineUp;
    Turn turn;
    float left = 0, right = 0, end = 0;
    for (int tries = 0; tries < 8; ++tries) {
        turn = pointTurn(start, r, need, plan_.turnGoes);
        float low = kBig;
        left = -neck, right = 0, end = 0;
        for (const Pose2& p : turn.poses) {
            const float grow = check_.margin() + spare;
            const V2 x = sideways(p.yaw) * (kCarHalfWidth + grow);
            const V2 z = heading(p.yaw) * (kCarHalfLength + grow);
            for (const V2 c : {p.p - x - z, p.p + x - z, p.p + x + z, p.p - x + z}) {
                const float u = across(c);
                const float v = glm::dot(c - frame_.origin.p, heading(frame_.origin.yaw));
                left = std::min(left, u), right = std::max(right, u), end = std::max(end, v);
                // Beside the bays the car stays above their mouths.
                low = std::min(low, v - (u > turn.across - wallOff ? box + kBayDepth : box));
            }
        }
        // The check sweeps the car along each chord of the route: into the first arc that
        // swings its front corner wider than the true pose does, which a shallow five-point
        // box, its far side at the neck, would meet.
        for (std::size_t i = 1; i < turn.route.size(); ++i) {
            const V2 a = turn.route[i - 1].first, b = turn.route[i].first;
            if (glm::length(b - a) < 1e-3f) continue;
            const V2 d = glm::normalize(b - a);
            const V2 x = V2(d.y, -d.x) * (kCarHalfWidth + check_.margin() + 0.05f);
            const V2 z = d * (kCarHalfLength + check_.margin() + 0.05f);
            for (const V2 c : {a - x - z, a + x - z, a + x + z, a - x + z, b - x + z, b + x + z})
                left = std::min(left, across(c));
        }
        if (low >= 0) break;
        start -= low - 0.1f;
    }
    const float stop = box + kTargetDepth + kRouteIntoTarget;
    for (const auto& [p, reverse] : turn.route) route_.through(p, reverse);
    route_.through(at(turn.across, stop), false);
    const float uf = turn.across;
    const float rowLeft = uf - 0.5f * wb;
    // The row fills the near side up to the far side of the turn, two bays at least; the box
    // is no wider than the turn needs.
    const int bays = std::max(2, static_cast<int>(std::floor((right - rowLeft) / wb)));
    const float rowRight = rowLeft + static_cast<float>(bays) * wb;
    right = std::max(right, rowRight);
    const EdgeStyle style = plan_.lotEdges;

    if (box > 0)
        for (const float s : {-1.0f, 1.0f}) line(s * hw_, 0, s * neck, box, s, 0, style);
    farSide(-left, end, style, box);
    if (-neck - left > 0.3f) line(left, box, -neck, box, 0, -1, style);
    const float wall = uf - wallOff;
    if (wall - neck > 0.2f) line(neck, box, wall, box, 0, -1, style);
    line(wall, box, rowRight, box, 0, -1, EdgeStyle::Walls);
    if (right - rowRight > 0.2f) line(rowRight, box, right, box, 0, -1, style);
    eachCar([&](LayoutBuilder& into, float closer) {
        into.line(at(wall + closer, box), at(wall + closer, box + kBayDepth), dir(-1, 0),
                  EdgeStyle::Walls);
    });
    line(right, box, right, end, 1, 0, style);
    line(left, end, right, end, 0, 1, style);
    // The target is the first bay, its wall and its neighbour nearer for a smaller car.
    for (int j = 0; j <= bays; ++j) {
        const float u = rowLeft + static_cast<float>(j) * wb;
        const float towards = j == 0 ? 1.0f : j == 1 ? -1.0f : 0.0f;
        if (towards == 0)
            layout_.marking(at(u, box), at(u, box + kBayDepth));
        else
            eachCar([&](LayoutBuilder& into, float closer) {
                into.marking(at(u + towards * closer, box),
                             at(u + towards * closer, box + kBayDepth));
            });
    }
    const float play = std::clamp((wb - kParkedWidth) * 0.5f - 0.25f, 0.0f, 0.15f);
    for (int j = 1; j < bays; ++j) {
        if (j > 1 && !random_.chance(0.75f)) continue;
        const float u =
            rowLeft + (static_cast<float>(j) + 0.5f) * wb + random_.uniform(-play, play);
        const float v = box + kBayDepth * 0.5f + random_.uniform(-0.3f, 0.3f);
        const float turned = 180.0f + random_.uniform(-0.5f, 0.5f);
        if (j > 1)
            parkedCar(u, v, turned);
        else
            eachCar(
                [&](LayoutBuilder& into, float closer) { parkedCar(into, u - closer, v, turned); });
    }
    carTargets(uf, box + kTargetDepth * 0.5f, 180, wb - 0.3f);
}

ParkingLot::Turn ParkingLot::pointTurn(float start, float r, float needAcross, int goes) const {
    // Forwards on one lock, backwards on the other, forwards again (and in five goes, back and
    // forwards once more): with the first and last arcs alike the car ends as far in as it
    // began, facing back; the longer they are, the further across it ends. The turn is drawn
    // for the rear axle, which moves along the car's own line; the route is the car's centre
    // half a wheelbase ahead. Near full lock the centre runs some 15 degrees off the body's
    // line, so legs drawn for the centre and meeting in line would ask the car to swing round
    // where it stands at every stop.
    const float half = 0.5f * carTuning(kTurnCar).wheelBase;
    const float rear = std::sqrt(r * r - half * half);
    auto legs = [&](float a) {
        const float middle = (180.0f - 2.0f * a) / static_cast<float>(goes - 2);
        std::vector<CoursePath> t{CoursePath({at(0, -half), yaw(0)})};
        t[0].straight(start);
        t[0].arc(rear, side_ * a);
        for (int k = 1; k < goes; ++k) {
            const Pose2 end = t.back().end();
            t.emplace_back(Pose2{end.p, end.yaw + 180.0f});
            t.back().arc(rear, side_ * (k + 1 == goes ? a : middle));
        }
        return t;
    };
    float a = goes > 3 ? kFiveFirstArc : kTurnFirstArc;
    while (a < kTurnLongestArc && across(legs(a).back().end().p) < needAcross) a += 0.5f;
    const std::vector<CoursePath> t = legs(a);
    Turn out;
    out.across = across(t.back().end().p);
    auto centre = [&](const Pose2& p, bool reverse) {
        const float body = reverse ? p.yaw + 180.0f : p.yaw;
        return Pose2{p.p + heading(body) * half, body};
    };
    for (std::size_t k = 0; k < t.size(); ++k) {
        const CoursePath* leg = &t[k];
        const bool reverse = k % 2 == 1;
        const float from = k == 0 ? start : 0.0f;
        for (float s = from; s <= leg->length(); s += 0.2f)
            out.poses.push_back(centre(leg->at(s), reverse));
        const int n = static_cast<int>(std::ceil((leg->length() - from) / kArcStep));
        for (int i = 0; i <= n; ++i) {
            const float s =
                from + (leg->length() - from) * static_cast<float>(i) / static_cast<float>(n);
            out.route.push_back({centre(leg->at(s), reverse).p, reverse && i > 0});
        }
        // The stop at the leg's end rolls on a little.
        const Pose2 last = centre(leg->end(), reverse);
        const V2 on = heading(reverse ? last.yaw + 180.0f : last.yaw);
        if (k + 1 < t.size())
            for (float s = 0; s <= kTurnOvershoot; s += 0.1f)
                out.poses.push_back({last.p + on * s, last.yaw});
    }
    return out;
}

float ParkingLot::planPlace() const {
    // The plan's slack closes in linearly along it; a level laid again with more slack counts as
    // earlier.
    return std::clamp((2.5f - plan_.spaceSlack) / 2.4f, 0.0f, 1.0f);
}

float ParkingLot::spaceLengths() const {
    // 1.5 car lengths by level 60 and 1.3 by level 100, roomier before; a level laid again
    // with more slack comes out roomier.
    const float t = planPlace();
    constexpr float kAt60 = 59.0f / 150.0f, kAt100 = kTightestSpaceAt;
    if (t < kAt60) return 2.6f + (1.5f - 2.6f) * std::max(t, 0.0f) / kAt60;
    return std::max(1.3f, 1.5f - 0.2f * (t - kAt60) / (kAt100 - kAt60));
}

ParkingLot::ParallelWay ParkingLot::parallelWay(int car, RouteBuilder route, float vA,
                                                float across) const {
    const float slack = plan_.spaceSlack;
    const float halfLength = carTuning(car).chassisHalfExtents.z;
    // Every car backs in along the pickup's S (drawn to a smaller car's own lock, the way in
    // lost a player-pace try of three far more often); each stops where its own rear meets the
    // target.
    const float r = plan_.lotRadius;
    // The way in is at its tightest where the space is (see spaceLengths).
    const float tight = std::clamp((2.5f - slack) / 2.4f / kTightestSpaceAt, 0.0f, 1.0f);
    // The swing back in sets how far ahead the car in front must stand: the tighter the
    // level, the nearer that turn comes to the car's full lock.
    const float r2 = std::max(kParallelTightest,
                              plan_.lotRadius - (plan_.lotRadius - kParallelTightest) * tight);
    const float straightBack = 0.1f + 1.1f * slack / 2.5f;
    const float settled = vA + kTargetDepth + 0.1f + halfLength + straightBack;
    const float theta = std::acos(1.0f - across / (r + r2));
    // Tight spaces are entered rear first and left a little askew: the swing back in stops
    // short, so the car's front swings less towards the car ahead. Touching the target wins.
    const float askew = radians(kParallelAskew) * tight;
    const float shift = r * std::sin(theta) + r2 * (std::sin(theta) - std::sin(askew));
    ParallelWay out;
    out.cusp = settled + shift;

    CoursePath past({at(0, 0), yaw(0)});
    past.straight(out.cusp);
    route.follow(past, 0, false);
    CoursePath back({at(0, out.cusp), yaw(180)});
    const float thetaDeg = theta * 180.0f / kPi;
    back.arc(r, -side_ * thetaDeg);
    back.arc(r2, side_ * (thetaDeg - kParallelAskew * tight));
    back.straight(settled - (vA + kTargetDepth + 0.1f + kRouteIntoTarget));
    route.follow(back, 0, true);
    out.route = route.points();

    // The car in front goes as close as the manoeuvre allows.
    const Vec3 half = carTuning(car).chassisHalfExtents;
    float vB = out.cusp - 3.0f;
    for (; vB < out.cusp + 3.0f; vB += 0.1f) {
        Footprint f;
        f.centre = at(across, vB + kParkedLength * 0.5f);
        f.half = {kParkedWidth * 0.5f, kParkedLength * 0.5f};
        f.yaw = yaw(0);
        if (check_.sweepClear(out.route, f, {half.x, half.z})) break;
    }
    out.nearestFront = vB;
    return out;
}

void ParkingLot::parallelSpace() {
    const float across = 2.0f * kCarHalfWidth + 0.45f + 0.45f * plan_.spaceSlack / 2.5f;
    const float vA = 1.0f + kParkedLength + random_.uniform(0.0f, 2.0f);  // front of the car behind
    // The pickup's way in sizes the lot; each car backs in along its own, into a space of its
    // own lengths, as close as its way in allows.
    const RouteBuilder sofar = route_;
    const ParallelWay pickup = parallelWay(kBiggestCar, sofar, vA, across);
    route_ = RouteBuilder(pickup.route);
    const float end = pickup.cusp + kCarHalfLength + 2.5f;
    const float kerb = across + 1.2f, wall = across + 2.3f;
    const float far = std::max(hw_, 2.4f + 0.5f * plan_.apronSpare);
    const EdgeStyle style = plan_.lotEdges;

    parkedCar(across + random_.uniform(-0.1f, 0.1f), vA - kParkedLength * 0.5f, 0);
    // The row in front, the same cars for every driver, from where each one's space ends.
    struct Parked {
        float gap, off, turned;
    };
    std::vector<Parked> row;
    for (float v = 0; v < end; v += kParkedLength + 1.0f)
        row.push_back({random_.uniform(1.0f, 2.0f), random_.uniform(-0.1f, 0.1f),
                       random_.uniform(-1.5f, 1.5f)});
    cars_.resize(kCarCount);
    for (int c = 0; c < kCarCount; ++c) {
        const ParallelWay way = c == kBiggestCar ? pickup : parallelWay(c, sofar, vA, across);
        const float length = 2.0f * carTuning(c).chassisHalfExtents.z;
        const float vB = std::max(way.nearestFront + 0.1f, vA + spaceLengths() * length);
        LayoutBuilder into;
        float v = vB;
        for (const Parked& p : row) {
            if (v + kParkedLength >= end) break;
            parkedCar(into, across + p.off, v + kParkedLength * 0.5f, p.turned);
            v += kParkedLength + p.gap;
        }
        into.marking(at(across - 1.2f, vA), at(across - 1.2f, vB));
        LevelCarGround& own = cars_[static_cast<std::size_t>(c)];
        own.obstacles = into.level().obstacles;
        if (c != kBiggestCar) own.route = way.route;  // the pickup's is the level's
    }
    target(across, vA + 0.1f + kTargetDepth * 0.5f, 0, 2.0f);

    for (float v = 0; v < end; v += 6.0f) {
        const float v1 = std::min(end, v + 6.0f);
        layout_.box(ObstacleKind::Kerb, at(kerb + 0.15f, (v + v1) * 0.5f), yaw(0), 0.3f, 0.15f,
                    v1 - v, "Environment");
    }
    line(wall, 0, wall, end, 1, 0, EdgeStyle::Walls);
    if (far - hw_ > 0.3f) line(-far, 0, -hw_, 0, 0, -1, style);
    line(hw_, 0, wall, 0, 0, -1, style);
    farSide(far, end, style);
    line(-far, end, wall, end, 0, 1, style);
}

}  // namespace parkade::levelgen
