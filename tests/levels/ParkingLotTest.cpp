// The lot stage: what each kind of lot asks of the driver, and that its route is clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClearanceCheck.h"
#include "CourseBuilder.h"
#include "ParkingLot.h"

namespace parkade::levelgen {
namespace {

// A plain course and the lot at its end, joined as the generator joins them.
LevelDef laid(const LevelPlan& plan, std::uint32_t seed) {
    Random random(seed);
    const ClearanceCheck check(0.35f);
    const Course course = CourseBuilder::lay(plan, random);
    const Lot lot = ParkingLot::lay(plan, random, course, check);
    LevelDef l = course.pieces;
    l.obstacles.insert(l.obstacles.end(), lot.pieces.obstacles.begin(), lot.pieces.obstacles.end());
    l.loseZones.insert(l.loseZones.end(), lot.pieces.loseZones.begin(), lot.pieces.loseZones.end());
    l.target = lot.pieces.target;
    l.route = course.route;
    l.route.insert(l.route.end(), lot.route.begin(), lot.route.end());
    return l;
}

int gearChanges(const LevelDef& l) {
    int n = 0;
    for (std::size_t i = 1; i < l.route.size(); ++i)
        n += l.route[i].reverse != l.route[i - 1].reverse ? 1 : 0;
    return n;
}

LevelPlan deadEndPlan(int goes) {
    LevelPlan p;
    p.index = 120;
    p.laneWidth = 5.5f;
    p.lotRadius = 7.3f;
    p.bay = BayKind::TurnRound;
    p.bayWidth = 2.4f;
    p.apronSpare = 1.0f;
    p.lotEdges = EdgeStyle::Walls;
    p.parkedNeighbours = true;
    p.turnGoes = goes;
    return p;
}

TEST(ParkingLot, ADeadEndTurnsRoundInAsManyGoesAsPlannedWithTheRouteClear) {
    for (const int goes : {3, 5})
        for (const std::uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::to_string(goes) + " goes, seed " + std::to_string(seed));
            const LevelDef l = laid(deadEndPlan(goes), seed);
            EXPECT_EQ(gearChanges(l), goes - 1);
            const auto problems = ClearanceCheck(0.35f).problems(l);
            EXPECT_TRUE(problems.empty()) << problems.front();
        }
}

// A garage's pillars along the apron's far side stand clear of the route's sweep, and where
// the car swings its nose backing into a bay, close to it: a wider swing meets one.
TEST(ParkingLot, AislePillarsStandJustClearOfTheSwing) {
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LevelPlan p;
        p.index = 120;
        p.laneWidth = 5.0f;
        p.lotRadius = 7.2f;
        p.bay = BayKind::PerpReverse;
        p.bayWidth = 2.6f;
        p.apronSpare = 1.0f;
        p.lotEdges = EdgeStyle::Walls;
        p.parkedNeighbours = true;
        p.aislePillars = true;
        const LevelDef l = laid(p, seed);
        const auto problems = ClearanceCheck(0.35f).problems(l);
        EXPECT_TRUE(problems.empty()) << problems.front();
        int pillars = 0, close = 0;
        for (const LevelObstacle& o : l.obstacles) {
            if (o.kind != ObstacleKind::Pillar) continue;
            ++pillars;
            Footprint f;
            f.centre = {o.position.x, o.position.z};
            f.half = {0.2f, 0.2f};
            // Clear with the check's margin and its own room, not with a metre more.
            if (!ClearanceCheck(0.35f + 1.0f).sweepClear(l.route, f)) ++close;
        }
        EXPECT_GE(pillars, 2);
        EXPECT_GE(close, 1);
    }
}

}  // namespace
}  // namespace parkade::levelgen
