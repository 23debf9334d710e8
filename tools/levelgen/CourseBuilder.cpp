#include "CourseBuilder.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "ClearanceCheck.h"

namespace parkade::levelgen {

namespace {

constexpr float kTrackingSlack = 0.3f;  // the bot cuts bends by about this much, metres
constexpr float kMoverDepth = 1.0f, kMoverHeight = 1.0f;
constexpr float kMoverRest = 1.0f;  // a resting mover keeps this far outside the lane edge
constexpr float kWaterWidth = 4.0f;
// A chicane: the route swings to one side past the first drum and to the other past the second,
// the pickup's side this far from each drum. The swings are long enough that the pickup's front
// corner, turned a little, keeps clear of the lane's edge.
constexpr float kDrumRoom = 0.7f;
constexpr float kEdgeRoom = 0.9f;  // from the swung car's side to the lane's edge
constexpr float kFirstDrum = 12.0f, kSecondDrum = 27.0f;  // m past the trigger
// Where the swing is full (+1: away from the first drum), m past the trigger.
constexpr std::pair<float, float> kWeaveKnots[] = {{2.0f, 0.0f},   {10.0f, 1.0f},  {14.0f, 1.0f},
                                                   {25.0f, -1.0f}, {29.0f, -1.0f}, {37.0f, 0.0f}};
// A car crossing at a junction, and the side road it drives along, metres.
constexpr float kCrossingWidth = 1.8f, kCrossingLength = 4.4f, kCrossingHeight = 1.45f;
constexpr float kSideRoadHalf = 2.6f;
constexpr float kCrossingPeriod = 14.0f;  // s: across in under 2 s, a wait, and back

// What a straight needs, m. The bot cruises at 3 m/s and reads bends 8 m ahead.
constexpr float kStartArea = 10.0f;    // clear ahead of the start mark
constexpr float kBendExit = 2.0f;      // after a bend, before anything stands on the straight
constexpr float kHazardGap = 2.0f;     // after each hazard
constexpr float kBendRunUp = 6.0f;     // 2 s to unwind the wheel before turning the other way
constexpr float kHairpinRunUp = 8.0f;  // the bot slows right down for a hairpin
constexpr float kLotRunUp = 10.0f;  // the second checkpoint and its restart mark, lined up with it
constexpr float kCheckpointGap = 8.0f;
// A lane with no bend and nothing on it: the start area, both checkpoints and the run-up.
constexpr float kSingleLane = 24.0f;
// A start backed out of a bay: the row of three angled bays beside the first straight, roomy
// (the start is not the test), and the lane it takes up before the start area.
constexpr float kStartBayWidth = 2.9f, kStartBayDepth = 5.6f;
constexpr float kStartBayIn = 2.9f;       // m along the bay from its mouth to the car's centre
constexpr float kBackOutRadius = 7.5f;    // the arc backing out, for the car's centre
constexpr float kBackOutStop = 1.0f;      // m past the start mark where the car stops backing
constexpr float kReverseOutRoom = 18.0f;  // m more lane before the start area
constexpr float kStartParkedLength = 4.6f, kStartParkedWidth = 1.85f, kStartParkedHeight = 1.5f;

}  // namespace

CourseBuilder::CourseBuilder(const LevelPlan& plan, Random& random, float spare)
    : plan_(plan), random_(random), spare_(spare) {}

float CourseBuilder::hazardLength(Hazard h) {
    switch (h) {
        case Hazard::Mover:
            return 14.0f;
        case Hazard::Drums:
            return kWeaveKnots[std::size(kWeaveKnots) - 1].first + 1.0f;
        case Hazard::Water:
            return 14.0f;
        case Hazard::Junction:
            return 2.0f * kSideRoadHalf + 10.0f;
    }
    return 14.0f;
}

// A straight is as long as what is on it needs: the start area or the way out of a bend, its
// hazards, and the run-up to the next bend or the lot. Nothing pads it.
float CourseBuilder::straightNeed(const std::vector<Hazard>& on, bool first, bool last,
                                  bool hairpinNext) {
    // Out of a bend a hazard keeps a little way off; a bare straight is only its run-up.
    float need = first ? kStartArea : on.empty() ? 0.0f : kBendExit;
    for (Hazard h : on) need += hazardLength(h) + kHazardGap;
    if (last && first)
        // The only straight holds both checkpoints, 8 m apart, the second with its restart mark
        // short of the lot: after its hazards, so neither restarts the car beside a gate.
        return on.empty() ? kSingleLane : need + kCheckpointGap + kLotRunUp;
    if (last) return need + kLotRunUp;
    // A hazard leaves the car straightened out past it (7 m beyond a gate, the chicane's swing
    // back on the line), so only a bare straight needs a run-up of its own; the start area is
    // one already. A checkpoint that a hazard leaves no room for goes on the next bend.
    const float runUp = hairpinNext ? kHairpinRunUp : kBendRunUp;
    if (!on.empty()) return need;
    return first ? std::max(need, runUp) : need + runUp;
}

Course CourseBuilder::lay(const LevelPlan& plan, Random& random, float spare) {
    CourseBuilder b(plan, random, spare);
    b.layOutPath();
    b.closeBehindStart();
    if (plan.reverseOut) b.startBay();
    b.hazards();
    b.edgeRows();
    b.checkpoints();
    return {b.layout_.level(), b.path_,      b.route(),       b.slices(),
            b.laneHalfWidth(), b.timedGate_, b.firstCrossing_};
}

void CourseBuilder::layOutPath() {
    std::vector<Hazard> wanted(static_cast<std::size_t>(plan_.movers), Hazard::Mover);
    for (int i = 0; i < plan_.crossings; ++i) wanted.push_back(Hazard::Junction);
    if (plan_.drums) wanted.push_back(Hazard::Drums);
    if (plan_.water) wanted.push_back(Hazard::Water);
    if (plan_.water && plan_.turns >= 2 && random_.chance(0.5f)) wanted.push_back(Hazard::Water);

    const int straights = plan_.turns + 1;
    std::vector<std::vector<Hazard>> onStraight(static_cast<std::size_t>(straights));
    int next = random_.between(0, straights - 1);
    // A timed gate is the first thing on the first straight: the clock it is timed by starts at
    // the start mark, and a drive of more than a few bends would need a period nobody waits out.
    if (plan_.timedGate && plan_.movers > 0) {
        wanted.erase(std::find(wanted.begin(), wanted.end(), Hazard::Mover));
        onStraight[0].push_back(Hazard::Mover);
        timedRunUp_ = random_.uniform(0.0f, 14.0f);
    }
    for (Hazard h : wanted) onStraight[static_cast<std::size_t>(next++ % straights)].push_back(h);

    // Which bends are hairpins: half turns either way, the course may come back alongside
    // itself; the overlap check decides whether it has room to.
    std::vector<bool> hairpin(static_cast<std::size_t>(plan_.turns), false);
    for (int h = 0; h < plan_.hairpins;) {
        const auto at = static_cast<std::size_t>(random_.between(0, plan_.turns - 1));
        if (!hairpin[at]) hairpin[at] = true, ++h;
    }
    float heading = 0, reference = 0;
    for (int i = 0; i < straights; ++i) {
        const bool first = i == 0, last = i + 1 == straights;
        const bool hairpinNext = !last && hairpin[static_cast<std::size_t>(i)];
        const auto& hz = onStraight[static_cast<std::size_t>(i)];
        float length = straightNeed(hz, first, last, hairpinNext);
        // A first level's lane may be asked to be longer than a bare one, to sit on the curve
        // where it goes; what stands on it counts towards that.
        if (plan_.turns == 0) length = std::max(length, kSingleLane + plan_.longerStraight);
        if (spare_ > 0) length += random_.uniform(0.0f, spare_);
        if (first) length += timedRunUp_;  // the timed gate stands further on
        const float backOut = first && plan_.reverseOut ? kReverseOutRoom : 0.0f;
        const float s0 = path_.length();
        path_.straight(length + backOut + (first ? kStartAt : 0.0f));
        stretches_.push_back({s0 + (first ? kStartAt + kStartArea + backOut : kBendExit),
                              path_.length() - 2.0f, hz});
        if (last) break;
        if (hairpin[static_cast<std::size_t>(i)]) {
            const float turn = random_.sign() * random_.uniform(165.0f, 180.0f);
            heading += turn;
            reference = heading;
            path_.arc(plan_.hairpinRadius, turn);
            continue;
        }
        const float angle = plan_.index < 40 || random_.chance(0.6f) ? 90.0f : 45.0f;
        float sign = random_.sign();
        // Other bends keep within a quarter turn of the way the course set off (or came out of
        // its last hairpin), so they never turn it back.
        if (std::fabs(heading - reference + sign * angle) > 90.0f) sign = -sign;
        heading += sign * angle;
        path_.arc(plan_.turnRadius, sign * angle);
    }
}

void CourseBuilder::closeBehindStart() {
    const float hw = laneHalfWidth() + 0.5f;
    const Pose2 back = path_.at(0);
    layout_.line(back.p - hw * sideways(back.yaw), back.p + hw * sideways(back.yaw),
                 -heading(back.yaw), plan_.edges);
}

void CourseBuilder::startBay() {
    // The car stops backing out on the lane's centre line, facing on; before that it backed
    // round a circle from the bay's line (45 degrees to the lane) and straight out of the bay.
    const float side = random_.sign(), hw = laneHalfWidth();
    const float sStop = kStartAt + kBackOutStop;
    const Frame2 f{path_.at(sStop)};
    const float c = std::cos(radians(45.0f));
    auto at = [&](float u, float v) { return f.at(side * u, v); };
    const V2 along(c, c);  // the bay's line, nose in, in (u, v)
    const float r = kBackOutRadius;
    const V2 arcStart(r * (1.0f - c), r * c);
    const float straightOut = (hw + kStartBayIn * c - arcStart.x) / c;
    const V2 car = arcStart + along * straightOut;
    const V2 mouth = car - along * kStartBayIn;
    start_ = {at(car.x, car.y), f.yaw(side * 45.0f)};
    backOut_ = {start_.p};
    for (float t = 1.5f; t < straightOut - 0.5f; t += 1.5f)
        backOut_.push_back(at(car.x - along.x * t, car.y - along.y * t));
    for (int k = 0; k <= 6; ++k) {
        const float a = radians(45.0f * (1.0f - static_cast<float>(k) / 6.0f));
        backOut_.push_back(at(r * (1.0f - std::cos(a)), r * std::sin(a)));
    }
    // Three bays along the lane, the car's in the middle, a parked car in one or both others.
    const V2 across(c, -c);                  // square to the bay's line, in (u, v)
    const float pitch = kStartBayWidth / c;  // along the lane from one bay to the next
    float low = 1e9f, high = -1e9f;
    for (int k = -1; k <= 1; ++k) {
        const V2 m = mouth + V2(0.0f, pitch * static_cast<float>(k));
        for (const float e : {-0.5f, 0.5f}) {
            const V2 a = m + across * (e * kStartBayWidth), b = a + along * kStartBayDepth;
            if (k == -1 && e < 0) continue;  // the block's own ends close the outer bays
            if (k == 1 && e > 0) continue;
            layout_.marking(at(a.x, a.y), at(b.x, b.y));
        }
        for (const float e : {-0.5f, 0.5f})
            for (const float d : {0.0f, kStartBayDepth}) {
                const V2 p = m + across * (e * kStartBayWidth) + along * d;
                low = std::min(low, p.y), high = std::max(high, p.y);
            }
        if (k != 0 && (k == 1 || random_.chance(0.6f))) {
            const V2 p = m + along * kStartBayIn;
            layout_.box(ObstacleKind::ParkedCar, at(p.x, p.y), f.yaw(side * 45.0f),
                        kStartParkedWidth, kStartParkedHeight, kStartParkedLength);
        }
    }
    // The block behind the bays: a back wall and two ends out from the lane's edge.
    const float back = hw + (kStartBayDepth + 0.5f * kStartBayWidth) * c + 0.2f;
    const V2 out = sideways(f.origin.yaw) * side, on = heading(f.origin.yaw);
    low -= 0.3f, high += 0.3f;
    layout_.line(at(back, low), at(back, high), out, EdgeStyle::Barriers);
    layout_.line(at(hw, low), at(back, low), -on, EdgeStyle::Barriers);
    layout_.line(at(hw, high), at(back, high), on, EdgeStyle::Barriers);
    gaps_.push_back({side, sStop + low, sStop + high});
    reaches_.push_back(
        {side, sStop + low, sStop + high, back + edgeThickness(EdgeStyle::Barriers)});
    busy_.push_back({0.0f, sStop + high + 2.0f});
}

void CourseBuilder::hazards() {
    for (const Stretch& st : stretches_) {
        float s = st.s0;
        for (Hazard h : st.hazards) {
            const float side = random_.sign();
            switch (h) {
                case Hazard::Mover:
                    if (plan_.timedGate && timedGate_ < 0) {
                        timedGate_ = static_cast<int>(layout_.level().movers.size());
                        s += timedRunUp_;
                    }
                    mover(s + 7.0f, side);
                    break;
                case Hazard::Junction:
                    if (firstCrossing_ < 0)
                        firstCrossing_ = static_cast<int>(layout_.level().movers.size());
                    junction(s + hazardLength(h) * 0.5f, side);
                    break;
                case Hazard::Drums:
                    drums(s);
                    break;
                case Hazard::Water:
                    water(s, s + hazardLength(h), side);
                    break;
            }
            s += hazardLength(h) + 2.0f;
        }
    }
    const auto& pieces = path_.pieces();
    const auto first = std::find_if(pieces.begin(), pieces.end(),
                                    [](const CoursePath::Piece& p) { return !p.straight(); });
    const bool firstBend = plan_.water && first != pieces.end() && random_.chance(0.6f);
    if (firstBend) bendWater(*first);
    if (plan_.hairpinWater)
        for (const CoursePath::Piece& p : pieces)
            if (isHairpin(p) && !(firstBend && p.s0 == first->s0)) bendWater(p);
}

bool CourseBuilder::isHairpin(const CoursePath::Piece& piece) {
    return std::fabs(piece.turn) >= kHairpinTurn;
}

// Water on the outside of a bend, where a driver who runs wide goes in: it takes the place of the
// outer edge, which stands where the pickup's nose swings on the bot's line.
void CourseBuilder::bendWater(const CoursePath::Piece& bend) {
    const float side = bend.turn > 0 ? -1.0f : 1.0f;
    // On a wide lane it comes in to where a line this much wider than the bot's goes in.
    constexpr float kCarelessLine = 1.5f;
    const float nose = outerOffset(bend) - laneHalfWidth() - kTrackingSlack - 0.2f;
    const float offset =
        std::min(outerOffset(bend), kCarHalfWidth + nose + kTrackingSlack + kCarelessLine);
    const float width = kWaterWidth;
    const int n = std::max(1, static_cast<int>(std::ceil(bend.length() / 2.0f)));
    for (int i = 0; i < n; ++i) {
        const float a = bend.s0 + bend.length() * static_cast<float>(i) / static_cast<float>(n);
        const float b = bend.s0 + bend.length() * static_cast<float>(i + 1) / static_cast<float>(n);
        const Pose2 pa = path_.at(a), pb = path_.at(b), mid = path_.at((a + b) * 0.5f);
        const V2 ea = pa.p + side * offset * sideways(pa.yaw);
        const V2 eb = pb.p + side * offset * sideways(pb.yaw);
        const V2 out = side * sideways(mid.yaw);
        layout_.loseZone((ea + eb) * 0.5f + out * (0.05f + width * 0.5f), yawOf(eb - ea), width,
                         glm::length(eb - ea));
    }
    gaps_.push_back({side, bend.s0, bend.s1});
    reaches_.push_back({side, bend.s0, bend.s1, offset + 0.05f + width});
}

float CourseBuilder::outerOffset(const CoursePath::Piece& piece) const {
    return laneHalfWidth() + kTrackingSlack +
           kCarHalfLength * kCarHalfLength / (2.0f * (piece.radius + kCarHalfWidth)) + 0.2f;
}

float CourseBuilder::edgeOffset(const CoursePath::Piece& piece, float side) const {
    if (piece.straight()) return laneHalfWidth();
    const bool outer = (piece.turn > 0) == (side < 0);
    return outer ? outerOffset(piece) : laneHalfWidth() + kTrackingSlack;
}

// After the hazards, which leave gaps in the rows.
void CourseBuilder::edgeRows() {
    for (const float side : {-1.0f, 1.0f}) {
        for (const CoursePath::Piece& piece : path_.pieces()) {
            const float offset = edgeOffset(piece, side);
            // The inside of a hairpin is one solid row: a driver has to steer round it, not
            // slip between two cones across the apex.
            const bool inner = !piece.straight() && (piece.turn > 0) == (side > 0);
            const EdgeStyle style = isHairpin(piece) && inner && plan_.edges == EdgeStyle::Cones
                                        ? EdgeStyle::Barriers
                                        : plan_.edges;
            float s = piece.s0;
            std::vector<Gap> here;
            for (const Gap& g : gaps_)
                if (g.side == side && g.s1 > piece.s0 && g.s0 < piece.s1) here.push_back(g);
            std::sort(here.begin(), here.end(),
                      [](const Gap& a, const Gap& b) { return a.s0 < b.s0; });
            for (const Gap& g : here) {
                layout_.edge(path_, s, std::max(s, g.s0), side, offset, style);
                s = std::max(s, g.s1);
            }
            layout_.edge(path_, s, piece.s1, side, offset, style);
        }
    }
}

void CourseBuilder::mover(float s, float side) {
    const float hw = laneHalfWidth();
    const float across = plan_.laneWidth * 0.8f;
    const Frame2 f{path_.at(s)};
    const float restU = hw + kMoverRest + across * 0.5f;
    const float inU = hw - across * 0.5f;
    LevelMover m;
    const V2 from = f.at(side * restU, 0), to = f.at(side * inU, 0);
    m.size = {across, kMoverHeight, kMoverDepth};
    m.from = {from.x, kMoverHeight * 0.5f + 0.02f, from.y};
    m.to = {to.x, kMoverHeight * 0.5f + 0.02f, to.y};
    m.yaw = f.yaw(0);
    m.period = plan_.moverPeriod + random_.uniform(-0.5f, 0.5f);
    layout_.level().movers.push_back(m);

    // The slot it slides out of: open towards the lane, closed on its other three sides.
    const float slot = kMoverDepth * 0.5f + 0.4f;
    const float outer = hw + kMoverRest + across + 0.4f;
    const V2 x = side * sideways(f.origin.yaw), z = heading(f.origin.yaw);
    layout_.line(f.at(side * hw, -slot), f.at(side * outer, -slot), -z, EdgeStyle::Barriers);
    layout_.line(f.at(side * hw, slot), f.at(side * outer, slot), z, EdgeStyle::Barriers);
    layout_.line(f.at(side * outer, -slot), f.at(side * outer, slot), x, EdgeStyle::Barriers);
    gaps_.push_back({side, s - slot - 0.6f, s + slot + 0.6f});
    reaches_.push_back({side, s - slot, s + slot, outer + edgeThickness(EdgeStyle::Barriers)});
    busy_.push_back({s - 10.0f, s + 5.0f});
}

float CourseBuilder::Weave::offset(float s) const {
    const float at = s - s0;
    for (std::size_t i = 1; i < std::size(kWeaveKnots); ++i) {
        const auto [a, wa] = kWeaveKnots[i - 1];
        const auto [b, wb] = kWeaveKnots[i];
        if (at < a || at > b) continue;
        const float f = 0.5f - 0.5f * std::cos(kPi * (at - a) / (b - a));
        return -side * swing * (wa + (wb - wa) * f);
    }
    return 0;
}

// A side road across the lane: gaps in both edge rows, short side lanes with their own edges,
// closed at their ends, and a car that drives over from one to the other and back.
void CourseBuilder::junction(float s, float side) {
    const float hw = laneHalfWidth();
    const Frame2 f{path_.at(s)};
    const float restU = hw + kMoverRest + kCrossingLength * 0.5f;
    const float outer = hw + kMoverRest + kCrossingLength + 0.8f;
    LevelMover m;
    m.kind = MoverKind::Car;
    const V2 from = f.at(side * restU, 0), to = f.at(-side * restU, 0);
    m.size = {kCrossingWidth, kCrossingHeight, kCrossingLength};
    m.from = {from.x, kCrossingHeight * 0.5f + 0.02f, from.y};
    m.to = {to.x, kCrossingHeight * 0.5f + 0.02f, to.y};
    m.yaw = f.yaw(-side * 90.0f);  // nose first across
    m.period = kCrossingPeriod + random_.uniform(-1.0f, 1.0f);
    layout_.level().movers.push_back(m);

    const V2 z = heading(f.origin.yaw);
    for (const float u : {-1.0f, 1.0f}) {
        const V2 x = u * sideways(f.origin.yaw);
        layout_.line(f.at(u * hw, -kSideRoadHalf), f.at(u * outer, -kSideRoadHalf), -z,
                     plan_.edges);
        layout_.line(f.at(u * hw, kSideRoadHalf), f.at(u * outer, kSideRoadHalf), z, plan_.edges);
        layout_.line(f.at(u * outer, -kSideRoadHalf), f.at(u * outer, kSideRoadHalf), x,
                     EdgeStyle::Barriers);
        gaps_.push_back({u, s - kSideRoadHalf - 0.2f, s + kSideRoadHalf + 0.2f});
        const float edge = edgeThickness(plan_.edges);
        reaches_.push_back({u, s - kSideRoadHalf - edge, s + kSideRoadHalf + edge,
                            outer + edgeThickness(EdgeStyle::Barriers)});
    }
    busy_.push_back({s - 10.0f, s + 6.0f});
}

// A chicane: two drums on alternate sides, each standing into the car's straight line, so the
// route weaves past them with the pickup's room. They show as the car passes the trigger, well
// before the first (docs/levels.md gives the warning in seconds).
void CourseBuilder::drums(float s) {
    const float hw = laneHalfWidth();
    const Frame2 at{path_.at(s)};
    LevelDrumZone d;
    const V2 c = at.at(0, 0);
    d.trigger = {{c.x, 1.25f, c.y}, {plan_.laneWidth + 0.6f, 2.5f, 1.5f}, at.yaw(0)};
    const Weave weave{s, random_.sign(), std::clamp(hw - kCarHalfWidth - kEdgeRoom, 0.9f, 1.2f)};
    // The drum's centre across the lane: its inner face the pickup's room from the swung car.
    const float across = kCarHalfWidth + kDrumRoom + kDrumDiameter * 0.5f - weave.swing;
    const float along[] = {s + kFirstDrum, s + kSecondDrum};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? weave.side : -weave.side;
        const V2 p = Frame2{path_.at(along[i])}.at(side * across, 0);
        d.drums[i] = {p.x, kDrumHeight * 0.5f, p.y};
    }
    layout_.level().drumZones.push_back(d);
    weaves_.push_back(weave);
    busy_.push_back({s - 3.0f, s + hazardLength(Hazard::Drums)});
}

std::vector<LevelWaypoint> CourseBuilder::route() const {
    // Backing out of the start bay is the route's first leg, the start itself marked backwards
    // too: one change of gear, onto the lane.
    std::vector<LevelWaypoint> back;
    for (const V2 p : backOut_) back.push_back({p.x, p.y, true});
    RouteBuilder route = back.empty() ? RouteBuilder(path_.at(kStartAt).p) : RouteBuilder(back);
    float from = back.empty() ? kStartAt : kStartAt + kBackOutStop;
    for (const Weave& w : weaves_) {
        route.follow(path_, from, false, w.s0);
        from = w.s0 + hazardLength(Hazard::Drums);
        for (float s = w.s0 + 1.0f; s < from; s += 1.0f) {
            const Pose2 p = path_.at(s);
            route.through(p.p + w.offset(s) * sideways(p.yaw), false);
        }
    }
    route.follow(path_, from, false);
    return route.points();
}

std::vector<CourseOverlap::Slice> CourseBuilder::slices() const {
    const float thickness = edgeThickness(plan_.edges);
    const float behind = laneHalfWidth() + 0.5f + thickness;  // the row closing the lane behind
    std::vector<CourseOverlap::Slice> slices;
    for (float s = 0; s <= path_.length(); s += 1.0f) {
        const auto piece = std::find_if(path_.pieces().begin(), path_.pieces().end(),
                                        [&](const auto& p) { return s <= p.s1; });
        float reach[2];
        for (int k = 0; k < 2; ++k) {
            const float side = k == 0 ? -1.0f : 1.0f;
            float r = edgeOffset(*piece, side) + thickness;
            if (s < 1.0f) r = std::max(r, behind);
            for (const Reach& x : reaches_)
                if (x.side == side && s >= x.s0 - 1.0f && s <= x.s1 + 1.0f)
                    r = std::max(r, x.offset);
            reach[k] = r;
        }
        const Pose2 p = path_.at(s);
        slices.push_back({s, p.p - reach[0] * sideways(p.yaw), p.p + reach[1] * sideways(p.yaw)});
    }
    return slices;
}

void CourseBuilder::water(float s0, float s1, float side) {
    const float hw = laneHalfWidth();
    const float width = kWaterWidth;
    const Frame2 f{path_.at((s0 + s1) * 0.5f)};
    // Where the edge would be: water takes the lane's edge, not a strip beyond it.
    layout_.loseZone(f.at(side * (hw + 0.05f + width * 0.5f), 0), f.yaw(0), width, s1 - s0);
    gaps_.push_back({side, s0, s1});
    reaches_.push_back({side, s0, s1, hw + 0.05f + width});
}

float CourseBuilder::freeSpot(float wanted, float notBefore) const {
    const float lo = std::max(notBefore, CourseBuilder::kStartAt + 8.0f);
    const float hi = std::max(lo, path_.length() - 6.0f);
    for (int k = 0; k < 200; ++k) {
        const float s = wanted + (k % 2 ? 1.0f : -1.0f) * static_cast<float>((k + 1) / 2);
        if (s < lo || s > hi) continue;
        const bool clear = std::none_of(busy_.begin(), busy_.end(), [&](const auto& b) {
            return s + 7.0f > b.first && s - 4.0f < b.second;
        });
        if (clear) return s;
    }
    return std::clamp(wanted, lo, hi);
}

void CourseBuilder::checkpoints() {
    const float length = path_.length() - kStartAt;
    const float s1 = freeSpot(kStartAt + 0.35f * length, 0);
    // The second checkpoint is the lot's entrance: a retry starts with the parking, not the drive.
    const float s2 = freeSpot(path_.length() - 10.0f, s1 + 8.0f);
    LevelDef& l = layout_.level();
    auto place = [&](float s, LevelVolume& volume, LevelMark& restart) {
        const Pose2 p = path_.at(s);
        const float widen = path_.radiusAt(s) > 0 ? 1.5f : 0.0f;
        volume = {{p.p.x, 1.5f, p.p.y}, {plan_.laneWidth + 0.6f + widen, 3.0f, 1.0f}, p.yaw};
        const Pose2 r = path_.at(s + 4.0f);
        restart = {r.p.x, r.p.y, r.yaw};
    };
    place(s1, l.checkpoint1, l.restart1);
    place(s2, l.checkpoint2, l.restart2);
    const Pose2 start = backOut_.empty() ? path_.at(kStartAt) : start_;
    l.start = {start.p.x, start.p.y, start.yaw};
}

}  // namespace parkade::levelgen
