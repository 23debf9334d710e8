// The measures the level order is built on: room round the car, repeated shapes.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelMeasure.h"

namespace parkade::levelgen {
namespace {

// A straight run north along x = 0 into a target at z = 20 between two parked cars.
LevelDef bayBetweenCars(float carCentreX) {
    LevelDef l;
    l.groundWidth = 40;
    l.groundLength = 60;
    l.start = {0, -20, 0};
    l.target = {{0, 0.3f, 20}, {2, 0.6f, 0.5f}, 0};
    l.route = {{0, -20, false}, {0, 19, false}};
    for (const float side : {-1.0f, 1.0f}) {
        LevelObstacle o;
        o.kind = ObstacleKind::ParkedCar;
        o.size = {1.85f, 1.5f, 4.6f};
        o.position = {side * carCentreX, 0.75f, 17};
        l.obstacles.push_back(o);
    }
    return l;
}

TEST(LevelMeasure, RoomBesideTheParkedCarIsMeasuredPerCar) {
    // Neighbours' inner faces 1.5 m off the line: the pickup (2 m wide) has 0.5 m, the hatch
    // (1.8 m) 0.6 m a side.
    const LevelMeasures m = measureLevel(bayBetweenCars(1.5f + 0.925f));
    EXPECT_EQ(m.bay, BayShape::Straight);
    EXPECT_NEAR(m.bayPickupClearance, 0.5f, 0.02f);
    EXPECT_NEAR(m.bayHatchClearance, 0.6f, 0.02f);
    EXPECT_NEAR(m.pickupClearance, 0.5f, 0.02f);
    EXPECT_EQ(m.gearChanges, 0);
    // Tighter neighbours make a harder level.
    EXPECT_GT(measureLevel(bayBetweenCars(1.3f + 0.925f)).difficulty, m.difficulty);
}

TEST(LevelMeasure, AMirroredOrTurnedCopyIsANearDuplicate) {
    LevelDef a = bayBetweenCars(2.5f);
    a.route = {{0, -20, false}, {0, 0, false}, {3, 5, false}, {8, 8, false}, {12, 19, false}};
    LevelDef mirrored = a;
    for (auto& w : mirrored.route) w.x = -w.x;
    LevelDef turned = a;  // a quarter turn: x' = z, z' = -x, and the start faces +x
    for (auto& w : turned.route) w = {w.z, -w.x, w.reverse};
    turned.start.yaw = 90;
    LevelDef other = a;
    other.route = {{0, -20, false}, {0, 19, false}};
    const LevelMeasures ma = measureLevel(a);
    EXPECT_TRUE(nearDuplicate(a, ma, mirrored, measureLevel(mirrored)));
    EXPECT_TRUE(nearDuplicate(a, ma, turned, measureLevel(turned)));
    EXPECT_FALSE(nearDuplicate(a, ma, other, measureLevel(other)));
}

// North along x = 0, then a turn of `degrees` to the east sampled in 1.5 m chords as the
// generator's arcs are, then 10 m straight on into a target.
LevelDef turnInto(float degrees) {
    LevelDef l = bayBetweenCars(9.0f);
    const float r = 7.5f, step = 1.5f / r;
    l.route = {{0, -20, false}, {0, 0, false}};
    float a = 0;
    for (; a + step < degrees * 3.14159265f / 180.0f; a += step)
        l.route.push_back({r - r * std::cos(a + step), r * std::sin(a + step), false});
    const float end = degrees * 3.14159265f / 180.0f;
    const float x = r - r * std::cos(end), z = r * std::sin(end);
    l.route.push_back({x, z, false});
    l.route.push_back({x + 10 * std::sin(end), z + 10 * std::cos(end), false});
    const float yaw = degrees;
    l.target = {{x + 10.5f * std::sin(end), 0.3f, z + 10.5f * std::cos(end)}, {2, 0.6f, 0.5f}, yaw};
    return l;
}

TEST(LevelMeasure, TheTurnIntoTheBayTellsAnAngledBayFromASquareOne) {
    const std::pair<float, BayShape> cases[] = {
        {45.0f, BayShape::Angled},
        {60.0f, BayShape::Angled},
        {90.0f, BayShape::PerpForward},
    };
    for (const auto& [degrees, shape] : cases) {
        SCOPED_TRACE(degrees);
        EXPECT_EQ(measureLevel(turnInto(degrees)).bay, shape);
    }
    // Backed in or straight on, the turn does not matter.
    LevelDef reversed = turnInto(60.0f);
    reversed.route.back().reverse = true;
    EXPECT_EQ(measureLevel(reversed).bay, BayShape::PerpReverse);
    EXPECT_EQ(measureLevel(bayBetweenCars(2.5f)).bay, BayShape::Straight);
}

// The target's post seen from the lot's entrance (20 m short of the target) over a parked car,
// hidden by anything taller than the line of sight where it crosses.
TEST(LevelMeasure, ThePostShowsOverParkedCarsButNotOverATallWall) {
    LevelDef l = bayBetweenCars(9.0f);
    LevelObstacle post;
    post.kind = ObstacleKind::Marking;
    post.tag = "Environment";
    post.size = {0.12f, 3.2f, 0.12f};
    post.position = {0, 1.6f, 20.4f};
    l.obstacles.push_back(post);
    LevelObstacle across;  // 1.5 m tall, across the line 10 m short of the post
    across.kind = ObstacleKind::ParkedCar;
    across.size = {4.6f, 1.5f, 1.85f};
    across.position = {0, 0.75f, 10};
    LevelDef overCar = l;
    overCar.obstacles.push_back(across);
    EXPECT_TRUE(measureLevel(overCar).postVisible);
    LevelDef behindWall = l;
    across.size.y = 4.0f;
    across.position.y = 2.0f;
    behindWall.obstacles.push_back(across);
    EXPECT_FALSE(measureLevel(behindWall).postVisible);
    l.obstacles.pop_back();
    EXPECT_FALSE(measureLevel(l).postVisible) << "no post";
}

}  // namespace
}  // namespace parkade::levelgen
