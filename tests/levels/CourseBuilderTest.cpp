// The course's straights: as long as what stands on them needs, and no longer.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <numeric>
#include <vector>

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

}  // namespace
}  // namespace parkade::levelgen
