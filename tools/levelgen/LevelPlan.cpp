#include "LevelPlan.h"

#include <algorithm>
#include <cmath>

namespace parkade::levelgen {

namespace {

float lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

BayKind laterBay(Random& random) {
    const float roll = random.uniform(0, 1);
    if (roll < 0.15f) return BayKind::Straight;
    if (roll < 0.40f) return BayKind::PerpForward;
    if (roll < 0.70f) return BayKind::PerpReverse;
    return BayKind::Parallel;
}

BayKind bayFor(int i, Random& random) {
    if (i < 10) return BayKind::Straight;
    if (i < 25) return random.chance(0.5f) ? BayKind::Straight : BayKind::PerpForward;
    if (i < 45) return BayKind::PerpForward;
    if (i < 65) return BayKind::PerpReverse;
    if (i < 85) return BayKind::Parallel;
    return laterBay(random);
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

}  // namespace

LevelPlan planLevel(int i, Random& random) {
    LevelPlan p;
    p.index = i;
    const float t = static_cast<float>(i) / 150.0f;
    const float jitter = i < 10 ? 0.0f : random.uniform(-0.25f, 0.25f);
    p.laneWidth = std::max(4.0f, 9.0f - 5.0f * std::pow(t, 0.85f) + jitter);
    p.turnRadius = lerp(14.0f, 9.5f, t) + random.uniform(0.0f, 1.5f);
    p.lotRadius = lerp(9.0f, 7.5f, t);
    p.turns = turnsFor(i, random);
    p.bay = bayFor(i, random);
    p.edges = edgesFor(i, random);
    p.lotEdges = i < 30                ? EdgeStyle::Cones
                 : random.chance(0.5f) ? EdgeStyle::Barriers
                                       : EdgeStyle::Walls;
    p.bayWidth = lerp(4.2f, 2.9f, t) + random.uniform(0.0f, 0.2f);
    p.spaceSlack = lerp(2.5f, 0.6f, t);
    p.apronSpare = lerp(2.5f, 1.2f, t);
    p.parkedNeighbours = i >= 20;
    if (i >= 85)
        p.movers = i < 105 ? 1 : i < 125 ? (random.chance(0.5f) ? 1 : 0) : random.between(1, 2);
    p.moverPeriod = lerp(11.0f, 8.5f, t);
    p.water = i >= 90 && random.chance(0.5f);
    p.edgeZones = i >= 105 && random.chance(0.35f);
    p.drums = (i >= 110 && i < 125) || (i >= 125 && random.chance(0.5f));
    return p;
}

}  // namespace parkade::levelgen
