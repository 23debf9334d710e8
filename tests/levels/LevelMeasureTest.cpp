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
// The time near the bay does not depend on how the route is cut into legs: one 39 m leg
// towards the target ends 14 m inside the 15 m round it, like the same run in short pieces.
TEST(LevelMeasure, TheShareNearTheBayCountsTheNearEndOfALongLeg) {
    const std::vector<std::vector<float>> cuts = {{}, {0.0f}, {-10.0f, 4.0f, 5.0f, 12.0f}};
    for (const auto& cut : cuts) {
        LevelDef l = bayBetweenCars(9.0f);
        l.route = {{0, -20, false}};
        for (float z : cut) l.route.push_back({0, z, false});
        l.route.push_back({0, 19, false});
        EXPECT_NEAR(measureLevel(l).nearBayShare, 14.0f / 39.0f, 0.01f) << cut.size() << " cuts";
    }
}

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

// North 20 m, a bend of `degrees` to the east in 1.5 m chords, 30 m on into a target.
LevelDef bendThenStraight(float degrees) {
    LevelDef l = turnInto(degrees);
    const LevelWaypoint end = l.route.back(), before = l.route[l.route.size() - 2];
    const float dx = (end.x - before.x) / 10.0f, dz = (end.z - before.z) / 10.0f;
    l.route.back() = {before.x + 30 * dx, before.z + 30 * dz, false};
    l.target.centre = {before.x + 30.5f * dx, 0.3f, before.z + 30.5f * dz};
    l.obstacles.clear();
    return l;
}

TEST(LevelMeasure, CountsHairpinsAndTheDegreesTheCourseTurns) {
    const struct {
        float degrees;
        int hairpins;
    } cases[] = {{90.0f, 0}, {140.0f, 0}, {165.0f, 1}, {180.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        const LevelMeasures m = measureLevel(bendThenStraight(c.degrees));
        EXPECT_EQ(m.bends, 1);
        EXPECT_EQ(m.hairpins, c.hairpins);
        EXPECT_NEAR(m.turnTotal, c.degrees, 2.0f);
    }
    EXPECT_GT(measureLevel(bendThenStraight(180.0f)).difficulty,
              measureLevel(bendThenStraight(140.0f)).difficulty + 3.0f);
}

// A straight drive north past a trigger at z = -10 with drums at z = 2 (east) and 17 (west);
// the route swings `swing` metres each way of the line, or (a faulty level) not at all.
LevelDef chicane(float swing) {
    LevelDef l = bayBetweenCars(9.0f);
    l.obstacles.clear();
    LevelDrumZone d;
    d.trigger = {{0, 1.25f, -10}, {6, 2.5f, 1.5f}, 0};
    d.drums[0] = {0.8f, 0.45f, 2};
    d.drums[1] = {-0.8f, 0.45f, 17};
    l.drumZones.push_back(d);
    l.route = {{0, -20, false}, {0, -8, false}};
    for (float z = -7; z < 27; z += 1.0f) {
        const float x = z < 0 ? -swing * (z + 8) / 8 : z < 19 ? -swing + 2 * swing * z / 19 : swing;
        l.route.push_back({z < 19 ? x : swing * (27 - z) / 8, z, false});
    }
    l.route.push_back({0, 19, false});
    return l;
}

TEST(LevelMeasure, AChicaneIsMeasuredByItsSwingAndItsWarning) {
    const LevelMeasures weave = measureLevel(chicane(1.1f));
    EXPECT_NEAR(weave.weaveSwing, 2.2f, 0.1f);
    // The nose meets the trigger's near face 12.75 m before the first drum's: 4.15 s at 3 m/s.
    EXPECT_NEAR(weave.drumWarning, (12.0f + 0.75f - 0.3f) / 3.0f, 0.05f);
    const LevelMeasures straight = measureLevel(chicane(0.0f));
    EXPECT_LT(straight.weaveSwing, 0.05f);
}

TEST(LevelMeasure, BackingUpOnTheWayAndDrivingInNoseFirstIsATurnRoundOrALineUp) {
    // Each drives into the bay at z = 20 nose first from the south after two stops.
    const struct {
        const char* name;
        std::vector<LevelWaypoint> route;
        BayShape shape;
    } cases[] = {
        // Forwards past, a shuffle back, forwards in.
        {"shuffle",
         {{0, -20, false}, {0, 8, false}, {0, 4, true}, {0, 19, false}},
         BayShape::TurnRound},
        // South beside the row, round on an arc, back, and north into the bay.
        {"three-point turn",
         {{6, 40, false},
          {6, 12, false},
          {5, 10, false},
          {3.5f, 9, false},
          {1.5f, 5, true},
          {0.3f, 8, false},
          {0, 19, false}},
         BayShape::TurnRound},
        // Along the row from the west past the bay, backed round a quarter circle to face it
        // square from the south, then straight in.
        {"line-up",
         {{-20, 3, false},
          {7, 3, false},
          {2, 1, true},
          {0.6f, -1, true},
          {0, -4, true},
          {0, 19, false}},
         BayShape::LineUp},
    };
    const float plain = measureLevel(bayBetweenCars(2.5f)).difficulty;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelDef l = bayBetweenCars(2.5f);
        l.route = c.route;
        const LevelMeasures m = measureLevel(l);
        EXPECT_EQ(m.bay, c.shape) << bayShapeName(m.bay);
        EXPECT_EQ(m.gearChanges, 2);
        EXPECT_GT(m.difficulty, plain + 12.0f)
            << "two stops to change gear and the manoeuvre weigh more than the drive they add";
        // Backed in at the end it is a reverse-in bay, however many stops came before.
        l.route.push_back({0, 10, true});
        EXPECT_EQ(measureLevel(l).bay, BayShape::PerpReverse);
    }
    EXPECT_STREQ(bayShapeName(BayShape::TurnRound), "k-turn");
    EXPECT_STREQ(bayShapeName(BayShape::LineUp), "line-up");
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
