// The check that lets a course come back alongside itself only with room between.
#include <gtest/gtest.h>

#include <functional>

#include "CourseOverlap.h"
#include "CoursePath.h"

namespace parkade::levelgen {
namespace {

constexpr float kSafe = 1.5f;
constexpr float kReach = 3.8f;  // a 6 m lane, its edges and a little

// Slices a metre apart out to `reach(s, side)` either side of the centre line.
CourseOverlap overlapOf(const CoursePath& path,
                        const std::function<float(float, float)>& reach = {}) {
    std::vector<CourseOverlap::Slice> slices;
    for (float s = 0; s <= path.length(); s += 1.0f) {
        const Pose2 p = path.at(s);
        const float l = reach ? reach(s, -1.0f) : kReach, r = reach ? reach(s, 1.0f) : kReach;
        slices.push_back({s, p.p - l * sideways(p.yaw), p.p + r * sideways(p.yaw)});
    }
    return CourseOverlap(std::move(slices), kSafe);
}

struct Piece {
    float radius;  // 0: a straight of `amount` metres
    float amount;  // degrees for arcs
};

CoursePath pathOf(std::initializer_list<Piece> pieces) {
    CoursePath path(Pose2{V2(0.0f), 0.0f});
    for (const Piece& p : pieces) {
        if (p.radius == 0)
            path.straight(p.amount);
        else
            path.arc(p.radius, p.amount);
    }
    return path;
}

TEST(CourseOverlap, RejectsACourseThatComesBackOntoItselfAndPassesOneWithRoom) {
    const struct {
        const char* name;
        CoursePath path;
        bool folds;
    } cases[] = {
        {"a hairpin with its legs 15 m apart", pathOf({{0, 20}, {7.5f, 180}, {0, 20}}), false},
        {"a hairpin a little short of a half turn", pathOf({{0, 20}, {7.5f, -165}, {0, 25}}),
         false},
        {"two hairpins either way: a serpentine",
         pathOf({{0, 20}, {7.5f, 180}, {0, 12}, {7.5f, -180}, {0, 20}}), false},
        {"quarter turns either way", pathOf({{0, 15}, {9, 90}, {0, 10}, {9, -90}, {0, 15}}), false},
        {"two hairpins the same way: back over the start",
         pathOf({{0, 20}, {7.5f, 180}, {0, 12}, {7.5f, 180}, {0, 20}}), true},
        {"a hairpin too tight for its lane", pathOf({{0, 20}, {4.5f, 180}, {0, 20}}), true},
        {"four quarter turns the same way: a loop across its start",
         pathOf({{0, 25}, {8, 90}, {0, 10}, {8, 90}, {0, 10}, {8, 90}, {0, 10}, {8, 90}, {0, 20}}),
         true},
        {"a hairpin, then a quarter turn back across its first leg",
         pathOf({{0, 30}, {7.5f, 180}, {0, 10}, {8, 90}, {0, 30}}), true},
    };
    for (const auto& c : cases) EXPECT_EQ(overlapOf(c.path).foldsOnto(), c.folds) << c.name;
}

TEST(CourseOverlap, CountsWhatStandsBesideTheLane) {
    // A hairpin whose legs are 15 m apart: water 4 m wide beside the first leg's inside fits
    // between them, 6 m of it reaches the other leg.
    const CoursePath hairpin = pathOf({{0, 20}, {7.5f, 180}, {0, 20}});
    for (const auto& [water, folds] : {std::pair{4.0f, false}, std::pair{6.0f, true}}) {
        auto reach = [&](float s, float side) {
            return s < 20.0f && side > 0 ? kReach + water : kReach;
        };
        EXPECT_EQ(overlapOf(hairpin, reach).foldsOnto(), folds) << water << " m of water";
    }
}

TEST(CourseOverlap, FindsALotPieceNearTheCourseBeforeItsNeighbours) {
    // Straight north 30 m: a box 1 m off the lane's reach is too close, 3 m off is not, and the
    // stretch next to the lot does not count.
    const CourseOverlap o = overlapOf(pathOf({{0, 30}}));
    EXPECT_TRUE(o.meets({kReach + 1.0f, 10}, 0.2f, 30));
    EXPECT_FALSE(o.meets({kReach + 3.0f, 10}, 0.2f, 30));
    EXPECT_FALSE(o.meets({kReach + 1.0f, 25}, 0.2f, 20));
    // A long narrow box along the lane is read along its length, not as one round disc.
    EXPECT_FALSE(o.meetsBox({kReach + 3.0f, 15}, 0, {0.5f, 10}, 30));
    EXPECT_TRUE(o.meetsBox({kReach + 3.0f, 15}, 90, {0.5f, 10}, 30));
}

}  // namespace
}  // namespace parkade::levelgen
