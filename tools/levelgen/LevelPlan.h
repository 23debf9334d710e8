#pragma once
#include "LayoutBuilder.h"
#include "Random.h"

namespace parkade::levelgen {

enum class BayKind {
    Straight,     // a bay at the end of the lane, nose first
    PerpForward,  // a bay off a parking apron, turned into nose first
    PerpReverse,  // the same, reversed into
    Parallel,     // a space between parked cars along the kerb, reversed into
    Angled,       // a bay at 45 or 60 degrees to the lane, turned into nose first
    TurnRound,    // a dead end too narrow to turn round in one go: a three-point turn, then
                  // nose first into a bay beside the way in
};

// Degrees a bend turns, at least, to be a hairpin: the builder lays them out and the measure
// counts them by the same line.
inline constexpr float kHairpinTurn = 150.0f;

// What one level asks of the player, drawn from the difficulty curve: wide and straight first;
// later narrow lanes, turns, reversing, parallel spaces, moving obstacles, water, drums. The
// generator measures what comes out and puts the levels in order afterwards.
struct LevelPlan {
    int index = 0;
    float laneWidth = 8;        // between the inner faces of the edges, metres
    float turnRadius = 14;      // course bends, metres (centre line)
    float lotRadius = 9;        // turns into and out of bays, metres
    int turns = 0;              // bends in the course
    int hairpins = 0;           // of those, half turns (at most one in a row)
    float hairpinRadius = 8;    // m: close to what the pickup takes at parking pace
    bool hairpinWater = false;  // water on the outside of each hairpin
    BayKind bay = BayKind::Straight;
    EdgeStyle edges = EdgeStyle::Cones;
    EdgeStyle lotEdges = EdgeStyle::Barriers;
    float bayWidth = 4;    // perpendicular and straight bays, across
    float spaceSlack = 2;  // parallel spaces: extra length beyond the tightest that fits
    float apronSpare = 2;  // room beside the approach line on an apron
    bool parkedNeighbours = false;
    int movers = 0;
    float moverPeriod = 11;  // seconds
    bool timedGate = false;  // the first gate shuts just after a brisk driver is through
    int crossings = 0;       // side roads across the course, a car driving over each
    bool water = false;      // lose zones beside the lane
    bool edgeZones = false;  // lose zones round the ground's border (a rooftop)
    bool drums = false;
    bool bollards = false;    // a garage: pillars between the bays
    bool posts = false;       // short bollards at the target bay's mouth (and a garage's entrance)
    bool decoy = false;       // an empty bay on the way that is not the target
    bool intro = false;       // the first level of a mechanic
    bool reverseOut = false;  // the car starts parked in a bay beside the lane and backs out
    bool aislePillars = false;  // a garage's pillars along the apron's far side
    int turnGoes = 3;           // a dead end's turn round: three goes, or five late on
    // m added to a course with no bend: a first level takes about as long as the levels round
    // the place it goes.
    float longerStraight = 0;
};

// The widest nose-in bay the car lines up for square rather than turning into in one go.
inline constexpr float kLineUpWidest = 2.45f;

LevelPlan planLevel(int index, Random& random);

// The lot's share of the route grows from the first levels after the ramp to this share at
// kLotHeavyFrom, and holds it: later levels are more parking than driving.
inline constexpr int kLotFrom = 10, kLotHeavyFrom = 45;
inline constexpr float kFirstLotShare = 0.15f, kLotShare = 0.25f;
// The least share of the route the plan's lot should hold (0: any).
float leastLotShare(const LevelPlan& plan);

// Takes one bend or hazard, chosen at random, off the plan's course; a lone bend or hazard only
// when it is the last thing on it. False when the course has nothing left to take.
bool lighterCourse(LevelPlan& plan, Random& random);

}  // namespace parkade::levelgen
