#include "LevelPlan.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace parkade::levelgen {

namespace {

// From here a dead end's box is too shallow to turn round in three goes: it takes five.
constexpr int kFivePoints = 110;
// From here some levels start by backing out of a bay.
constexpr int kReverseOutFrom = 85;
constexpr int kAislePillarsFrom = 100;

float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

BayKind laterBay(Random& random) {
    const float roll = random.uniform(0, 1);
    if (roll < 0.15f) return BayKind::Straight;
    if (roll < 0.30f) return BayKind::PerpForward;
    if (roll < 0.40f) return BayKind::Angled;
    if (roll < 0.70f) return BayKind::PerpReverse;
    return BayKind::Parallel;
}

BayKind bayFor(int i, Random& random) {
    if (i < 10) return BayKind::Straight;  // the ramp sets its own
    // Every kind the first levels taught, mixed, so no stretch is all one manoeuvre; parallel
    // spaces grow common once the curve has room for their length.
    const float roll = random.uniform(0, 1);
    if (i < 40)
        return roll < 0.15f   ? BayKind::Straight
               : roll < 0.4f  ? BayKind::PerpForward
               : roll < 0.5f  ? BayKind::Angled
               : roll < 0.85f ? BayKind::PerpReverse
                              : BayKind::Parallel;
    if (i < 55) return laterBay(random);
    // Dead ends that need a three-point turn from level 80 of the plan on, more of them late,
    // when they take five goes.
    const float turnRound = i >= kFivePoints ? 0.3f : i >= 80 ? 0.2f : 0.0f;
    return roll < 0.05f                   ? BayKind::Straight
           : roll < 0.22f                 ? BayKind::PerpForward
           : roll < 0.35f                 ? BayKind::Angled
           : roll < 0.35f + turnRound     ? BayKind::TurnRound
           : roll < 0.65f + turnRound / 2 ? BayKind::PerpReverse
                                          : BayKind::Parallel;
}

EdgeStyle edgesFor(int i, Random& random) {
    if (i < 40) return EdgeStyle::Cones;
    if (i < 100) return random.chance(0.3f) ? EdgeStyle::Cones : EdgeStyle::Barriers;
    const float roll = random.uniform(0, 1);
    return roll < 0.3f ? EdgeStyle::Cones : roll < 0.65f ? EdgeStyle::Barriers : EdgeStyle::Walls;
}

int turnsFor(int i, Random& random) {
    if (i < 6) return 0;
    if (i < 20) return 1;
    if (i < 50) return random.between(1, 2);
    if (i < 110) return random.between(1, 3);
    return random.between(2, 3);
}

// The first level of each mechanic: a short drive with nothing else new in it.
struct Intro {
    int index;
    void (*apply)(LevelPlan&);
};
// The hazards' first levels go past the shortest early levels, and the parallel space's comes
// after the first reversing into a bay: their straights are longer.
constexpr float kPastTheShortest = 20.0f, kAfterReversing = 9.0f, kPastTheGate = 32.0f;
// First levels that end off an apron: the lot is a longer drive than a bay at the lane's end.
constexpr float kIntoTheLot = 12.0f;
// From here on nose-in bays are too tight to turn into in one go.
constexpr int kSquareNoseIn = 104;
// The first ten levels teach one thing each, in this order; the rest grow on from there. Their
// bends are tighter than the curve's first, so they stay short.
constexpr float kRampBend = 10.0f;
constexpr void (*kRamp[])(LevelPlan&) = {
    [](LevelPlan& p) { p.turns = 0, p.bay = BayKind::Straight; },  // drive in and stop
    [](LevelPlan& p) {                                             // a bend
        p.turns = 1, p.bay = BayKind::Straight, p.turnRadius = kRampBend;
    },
    [](LevelPlan& p) {  // an S-bend
        p.turns = 2, p.bay = BayKind::Straight, p.turnRadius = kRampBend;
    },
    [](LevelPlan& p) { p.turns = 0, p.bay = BayKind::PerpForward; },  // turning into a bay
    [](LevelPlan& p) { p.turns = 0, p.bay = BayKind::PerpReverse; },  // the first reverse
    [](LevelPlan& p) {  // a bay between parked neighbours
        p.turns = 0, p.bay = BayKind::PerpForward, p.parkedNeighbours = true;
    },
    [](LevelPlan& p) {  // an angled bay
        p.turns = 0, p.bay = BayKind::Angled, p.parkedNeighbours = true;
    },
    [](LevelPlan& p) {  // backing in between neighbours, up to the wall
        p.turns = 0, p.bay = BayKind::PerpReverse, p.parkedNeighbours = true;
    },
    [](LevelPlan& p) { p.turns = 0, p.bay = BayKind::Parallel; },  // a parallel space
    [](LevelPlan& p) {  // bollards at the bay's mouth, on a lane lined with barriers
        p.turns = 0, p.bay = BayKind::PerpForward, p.parkedNeighbours = true;
        p.posts = true, p.edges = EdgeStyle::Barriers;
    },
};
static_assert(std::size(kRamp) == 10);

constexpr Intro kIntros[] = {
    {55,
     [](LevelPlan& p) {
         p.movers = 1;
         p.longerStraight = kPastTheShortest;
     }},
    {32,
     [](LevelPlan& p) {
         // Gentle, so it leads every other hairpin on the curve.
         p.turns = p.hairpins = 1;
         p.hairpinRadius = 9.5f;
         p.laneWidth = std::max(p.laneWidth, 7.0f);
         p.bayWidth = std::max(p.bayWidth, 3.8f);
     }},
    {70,
     [](LevelPlan& p) {
         p.water = true;
         p.longerStraight = kPastTheShortest;
     }},
    {74, [](LevelPlan& p) { p.bay = BayKind::TurnRound; }},
    {85,
     [](LevelPlan& p) {
         p.drums = true;
         p.longerStraight = kPastTheShortest;
     }},
    {100,
     [](LevelPlan& p) {
         // Into a bay met in the first levels, so the hazards' first levels do not all end alike.
         p.edgeZones = true, p.bay = BayKind::PerpReverse;
         p.longerStraight = kIntoTheLot;
     }},
    {63,
     [](LevelPlan& p) {
         // Into a bay met long before: three first levels on straight lanes would come together.
         p.crossings = 1, p.bay = BayKind::PerpForward;
         p.longerStraight = kIntoTheLot;
     }},
    {77,
     [](LevelPlan& p) {
         // A player gets through the gate without a wait: the lane runs on past it, so the
         // level takes about as long as its neighbours at a player's pace.
         p.movers = 1, p.timedGate = true;
         p.longerStraight = kPastTheGate;
     }},
    {kSquareNoseIn,
     [](LevelPlan& p) {
         // Backing round to line up for a bay too tight to turn into in one go.
         p.bay = BayKind::PerpForward, p.bayWidth = kLineUpWidest;
     }},
};
constexpr int kIntroPlannedAt = 15;

bool isIntro(int i) {
    return std::any_of(std::begin(kIntros), std::end(kIntros),
                       [&](const Intro& intro) { return intro.index == i; });
}

}  // namespace

bool lighterCourse(LevelPlan& p, Random& random) {
    // Each thing it may drop; a lone bend or hazard goes only when there is nothing else.
    std::vector<void (*)(LevelPlan&)> can;
    const int hazards = p.movers + p.crossings + (p.water ? 1 : 0) + (p.drums ? 1 : 0);
    const int things = p.turns + hazards;
    if (things == 0) return false;
    if (p.turns > 0 && (p.turns > 1 || things == 1))
        can.push_back([](LevelPlan& q) {
            --q.turns;
            q.hairpins = std::min(q.hairpins, q.turns);
            q.hairpinWater = q.hairpinWater && q.hairpins > 0;
        });
    if (hazards > 1 || (hazards == 1 && things == 1)) {
        if (p.water) can.push_back([](LevelPlan& q) { q.water = false; });
        if (p.drums) can.push_back([](LevelPlan& q) { q.drums = false; });
        if (p.crossings > 0) can.push_back([](LevelPlan& q) { --q.crossings; });
        if (p.movers > 0)
            can.push_back([](LevelPlan& q) {
                if (--q.movers == 0) q.timedGate = false;
            });
    }
    if (can.empty())  // one bend and one hazard: either may go
        can.push_back([](LevelPlan& q) { --q.turns, q.hairpins = 0, q.hairpinWater = false; });
    can[static_cast<std::size_t>(random.between(0, static_cast<int>(can.size()) - 1))](p);
    return true;
}

float leastLotShare(const LevelPlan& p) {
    if (p.intro || p.index < kLotFrom) return 0;
    const float share =
        lerp(kFirstLotShare, kLotShare,
             static_cast<float>(p.index - kLotFrom) / static_cast<float>(kLotHeavyFrom - kLotFrom));
    // A space along the kerb is a short lot for a long manoeuvre: held to the whole share its
    // course would be one bend, and the levels alike.
    return p.bay == BayKind::Parallel ? 0.5f * share : share;
}

LevelPlan planLevel(int i, Random& random) {
    LevelPlan p;
    p.index = i;
    // A first level is short and roomy, as the curve is where levels take as long: it goes in
    // early, so it is planned as an early level is.
    const float t = static_cast<float>(isIntro(i) ? kIntroPlannedAt : i) / 150.0f;
    const float jitter = i < 10 ? 0.0f : random.uniform(-0.25f, 0.25f);
    p.laneWidth = std::max(4.0f, 9.0f - 5.0f * std::pow(t, 0.85f) + jitter);
    p.turnRadius = lerp(14.0f, i < 10 ? 9.5f : 8.5f, t) + random.uniform(0.0f, 1.5f);
    // Down to nearly the pickup's full lock (it turns its centre round 6 m).
    p.lotRadius = i < 10 ? lerp(9.0f, 7.5f, t) : lerp(9.0f, 7.0f, t) + random.uniform(0.0f, 0.4f);
    p.turns = turnsFor(i, random);
    // The pickup turns its centre round 6 m at full lock; the bot holds a line a metre wider.
    p.hairpinRadius = lerp(8.2f, 7.2f, t);
    if (i >= 35 && random.chance(0.35f)) {
        p.hairpinRadius += random.uniform(0.0f, 0.4f);
        p.hairpins = i >= 120 && p.turns >= 2 && random.chance(0.3f) ? 2 : 1;
    }
    p.hairpins = std::min(p.hairpins, p.turns);
    p.bay = bayFor(i, random);
    // Nose first the pickup's long front swings wide: at nearly full lock the bot cannot hold
    // the line into a tight bay.
    if (p.bay == BayKind::PerpForward || p.bay == BayKind::Angled)
        p.lotRadius = std::max(p.lotRadius, 7.3f);
    p.edges = edgesFor(i, random);
    p.lotEdges = i < 30                ? EdgeStyle::Cones
                 : random.chance(0.5f) ? EdgeStyle::Barriers
                                       : EdgeStyle::Walls;
    // Bays close in on the pickup (2 m wide, neighbours 1.85 m): at the end 0.2-0.35 m a side
    // nominal, the tightest the clearance check and the bot allow after their own room.
    p.bayWidth = i < 10 ? lerp(4.2f, 2.9f, t) + random.uniform(0.0f, 0.2f)
                        : lerp(4.0f, 2.3f, std::pow(t, 0.7f)) + random.uniform(0.0f, 0.15f);
    // Nose first the pickup's front swings wide of its rear: turned into in one go, a bay is
    // no tighter than 2.55 m. Late ones close in on the pickup and are lined up for square.
    if (p.bay == BayKind::PerpForward && i >= kSquareNoseIn)
        p.bayWidth = std::clamp(p.bayWidth - 0.2f, 2.35f, kLineUpWidest);
    else if (p.bay == BayKind::PerpForward || p.bay == BayKind::Angled)
        p.bayWidth = std::max(p.bayWidth, 2.55f);
    p.spaceSlack = lerp(2.5f, 0.1f, t);
    p.apronSpare = lerp(2.5f, 0.8f, t);
    p.parkedNeighbours = i >= 10;
    if (i >= 55) p.movers = random.chance(0.3f + 0.4f * t) ? (random.chance(0.7f) ? 1 : 2) : 0;
    p.moverPeriod = lerp(11.0f, 7.5f, t);
    // Traffic rolls its own dice, so it leaves the rest of the level as it was.
    Random traffic = random.fork(0x7a11c0deu);
    p.timedGate = i >= 77 && p.movers > 0 && traffic.chance(0.6f);
    p.crossings = i >= 63 && traffic.chance(0.2f + 0.2f * t) ? 1 : 0;
    p.water = i >= 70 && random.chance(0.45f);
    p.edgeZones = i >= 100 && random.chance(0.35f);
    p.drums = i >= 85 && random.chance(0.4f);
    p.hairpinWater = p.hairpins > 0 && i >= 75 && (p.water || random.chance(0.4f));
    // Pillars stand 0.15 m into the bay: only where the bay leaves room for them.
    p.bollards =
        i >= 30 && p.lotEdges == EdgeStyle::Walls && p.bayWidth >= 2.9f && random.chance(0.7f);
    p.decoy = i >= 60 && random.chance(0.5f);
    p.posts = i >= 30 &&
              (p.bay == BayKind::PerpForward || p.bay == BayKind::PerpReverse ||
               p.bay == BayKind::Angled) &&
              traffic.chance(0.5f);
    for (const Intro& intro : kIntros)
        if (intro.index == i) {
            p.turns = p.hairpins = 0;
            p.hairpinWater = false;
            p.bay = BayKind::Straight;
            p.movers = p.crossings = 0;
            p.water = p.drums = p.edgeZones = p.bollards = p.decoy = false;
            p.timedGate = p.posts = false;
            intro.apply(p);
            p.intro = true;
        }
    if (p.bay == BayKind::TurnRound && i >= kFivePoints && random.fork(0x5901u).chance(0.8f))
        p.turnGoes = 5;
    // Late garages have pillars along the apron's far side too, where a car swings its nose.
    p.aislePillars = i >= kAislePillarsFrom && !p.intro && p.lotEdges == EdgeStyle::Walls &&
                     !p.edgeZones &&
                     (p.bay == BayKind::PerpForward || p.bay == BayKind::PerpReverse) &&
                     random.fork(0x9111a5u).chance(0.7f);
    // Late on some levels start parked: the car backs out of a bay beside the lane, most of
    // those that end in a manoeuvre of more than one go. Not where the traffic is timed from the
    // start mark by a driver setting off forwards.
    const bool goes =
        p.bay == BayKind::TurnRound || (p.bay == BayKind::PerpForward && i >= kSquareNoseIn);
    p.reverseOut = i >= kReverseOutFrom && !p.intro && !p.timedGate && p.crossings == 0 &&
                   random.fork(0x0bac0u).chance(goes ? 0.85f : 0.4f);
    if (i < static_cast<int>(std::size(kRamp))) {
        p.parkedNeighbours = false;
        kRamp[i](p);
    }
    // A chicane needs room to weave in: the car swings a metre each way of the centre line.
    if (p.drums) p.laneWidth = std::max(p.laneWidth, 5.8f);
    return p;
}

}  // namespace parkade::levelgen
