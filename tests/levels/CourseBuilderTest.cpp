// The course's straights: as long as what stands on them needs, and no longer.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <numeric>
#include <vector>

#include "ClearanceCheck.h"
#include "CourseBuilder.h"

namespace parkade::levelgen {
namespace {

// A plan early enough that every bend is a quarter turn, with nothing on it.
LevelPlan plainPlan(int turns) {
    LevelPlan p;
    p.index = 20;
    p.laneWidth = 7;
    p.turnRadius = 12;
    p.turns = turns;
    return p;
}

std::vector<float> straights(const Course& course) {
    std::vector<float> out;
    for (const CoursePath::Piece& piece : course.path.pieces())
        if (piece.straight()) out.push_back(piece.length());
    return out;
}

float along(const Course& course, const LevelVolume& v) {
    float best = 0, nearest = 1e9f;
    for (float s = 0; s <= course.length(); s += 0.1f) {
        const float d = glm::length(course.path.at(s).p - V2(v.centre.x, v.centre.z));
        if (d < nearest) nearest = d, best = s;
    }
    return best;
}

TEST(CourseBuilder, StraightsAreAsLongAsWhatIsOnThemNeeds) {
    struct Case {
        const char* what;
        LevelPlan plan;
        std::vector<float> lengths;  // each straight, from the closed end behind the start
    };
    LevelPlan gate = plainPlan(0);
    gate.movers = 1;
    LevelPlan chicane = plainPlan(0);
    chicane.drums = true;
    chicane.laneWidth = 6;
    // Behind the start 4 m; the start area 10 m; 6 m to unwind before a bend; 10 m into the lot
    // for the second checkpoint; a gate 14 m and 2 m after it; a chicane 38 m and 2 m; with no
    // bend both checkpoints after the hazard, 8 m apart.
    const Case cases[] = {
        {"no bend, nothing on it", plainPlan(0), {28}},
        {"one bend", plainPlan(1), {14, 10}},
        {"three bends", plainPlan(3), {14, 6, 6, 10}},
        {"no bend, a gate", gate, {4 + 10 + 16 + 8 + 10}},
        {"no bend, a chicane", chicane, {4 + 10 + 40 + 8 + 10}},
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            Random random(seed);
            const Course course = CourseBuilder::lay(c.plan, random);
            const std::vector<float> got = straights(course);
            ASSERT_EQ(got.size(), c.lengths.size()) << c.what;
            for (std::size_t i = 0; i < got.size(); ++i)
                EXPECT_NEAR(got[i], c.lengths[i], 0.01f) << c.what << ", straight " << i;

            // The checkpoints still fit: the second at the lot's entrance, 8 m or more after
            // the first, its restart mark on the straight in.
            const LevelDef& l = course.pieces;
            const float s1 = along(course, l.checkpoint1), s2 = along(course, l.checkpoint2);
            EXPECT_GE(s2 - s1, 7.9f) << c.what;
            EXPECT_LE(course.length() - s2, 10.5f) << c.what;
            EXPECT_GE(course.length() - s2, 5.9f) << c.what;
        }
    }
}

// A gate on a straight between bends brings its own run-up: nothing more is added for the bend,
// wherever the gate lands.
TEST(CourseBuilder, AHazardBetweenBendsIsItsOwnRunUp) {
    LevelPlan plan = plainPlan(2);
    plan.movers = 1;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Random random(seed);
        const Course course = CourseBuilder::lay(plan, random);
        const std::vector<float> got = straights(course);
        const float total = std::accumulate(got.begin(), got.end(), 0.0f);
        // Bare: 14 + 6 + 10. The gate takes 2 m out of the bend, its 14 m and 2 m after: on
        // the middle straight that is instead of the 6 m run-up, on the first (after the start
        // area) too; on the last it stands ahead of the 10 m into the lot.
        const float middle = 14 + 18 + 10, first = 14 + 16 + 6 + 10, last = 14 + 6 + 18 + 10;
        EXPECT_TRUE(std::fabs(total - middle) < 0.01f || std::fabs(total - first) < 0.01f ||
                    std::fabs(total - last) < 0.01f)
            << "seed " << seed << ": " << total << " m of straight";
    }
}

// A start parked in a bay beside the lane: the car backs out, turning onto the lane, and
// changes gear once; the bay faces on at 45 degrees, the lane's edge open at the bays and the
// sweep clear of its neighbours and of the lane closed behind the start.
TEST(CourseBuilder, AStartBackedOutOfABayChangesGearOnceOntoTheLane) {
    for (const float width : {4.2f, 6.0f})
        for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE("lane " + std::to_string(width) + " m, seed " + std::to_string(seed));
            LevelPlan plan = plainPlan(1);
            plan.laneWidth = width;
            plan.reverseOut = true;
            Random random(seed);
            const Course course = CourseBuilder::lay(plan, random);
            const std::vector<LevelWaypoint>& r = course.route;
            const LevelDef& l = course.pieces;
            ASSERT_GT(r.size(), 3u);
            EXPECT_NEAR(r[0].x, l.start.x, 0.01f);
            EXPECT_NEAR(r[0].z, l.start.z, 0.01f);
            EXPECT_TRUE(r[0].reverse && r[1].reverse);
            int changes = 0;
            for (std::size_t i = 1; i < r.size(); ++i) changes += r[i].reverse != r[i - 1].reverse;
            EXPECT_EQ(changes, 1);
            // Facing into the bay, 45 degrees off the lane.
            const float off = std::remainder(l.start.yaw - course.path.at(0).yaw, 360.0f);
            EXPECT_NEAR(std::fabs(off), 45.0f, 0.01f);
            // The route to the end of the course is clear of what the course laid.
            LevelDef swept = l;
            swept.route = r;
            swept.target = {{r.back().x, 0.5f, r.back().z}, {3, 1, 3}, 0};
            const auto problems = ClearanceCheck(0.35f).problems(swept);
            EXPECT_TRUE(problems.empty()) << problems.front();
        }
}

}  // namespace
}  // namespace parkade::levelgen
