#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "platform/physics/World.h"

namespace parkade::physics {
namespace {

// 1/50 s is 0.02 s a step. kStepsPerSecond must stay its reciprocal, because TestWorld::seconds
// turns time into steps with it.
constexpr float kDt = 1.0f / 50.0f;
constexpr int kStepsPerSecond = 50;

// By default a 1 m cube with its origin at the centre, so at rest on the floor it stands at y =
// 0.5. Kinematic bodies get the 10 kg too, not just dynamic ones, which lets a test switch them to
// dynamic later.
BodyDef boxDef(Vec3 position, Motion motion = Motion::Dynamic, Vec3 half = Vec3(0.5f)) {
    BodyDef d;
    d.shape.halfExtents = half;
    d.motion = motion;
    d.mass = motion == Motion::Static ? 0.0f : 10.0f;
    d.position = position;
    return d;
}

// A level floor (top face at y = 0) and an event log over the steps run so far.
struct TestWorld {
    // Must be declared before `ground`, whose initialiser already adds a body to it; members are
    // initialised in the order of declaration.
    World world;
    BodyId ground = world.addBody(boxDef({0, -0.5f, 0}, Motion::Static, {50, 0.5f, 50}));
    std::vector<PairEvent> events;

    BodyId add(const BodyDef& d) { return world.addBody(d); }
    BodyId box(Vec3 position, Motion motion = Motion::Dynamic) {
        return add(boxDef(position, motion));
    }
    BodyId trigger(Vec3 position, Vec3 half, Motion motion = Motion::Static) {
        BodyDef d = boxDef(position, motion, half);
        d.trigger = true;
        return add(d);
    }
    // Events are appended and never cleared, so a later count includes everything from earlier
    // runs of the same test.
    void run(int steps) {
        for (int i = 0; i < steps; ++i) {
            const auto& e = world.step(kDt);
            events.insert(events.end(), e.begin(), e.end());
        }
    }
    // The product is cut to a whole number of steps: 0.3 s gives 15.
    void seconds(float s) { run(int(s * kStepsPerSecond)); }
    // Counts one direction only. A touch is reported once from each side, so it adds one to
    // count(a, b) and one to count(b, a). The trigger flag has to match as well: a solid contact
    // is not found when asking for trigger events.
    int count(BodyId self, BodyId other, bool trigger = false) const {
        return int(std::count_if(events.begin(), events.end(), [&](const PairEvent& e) {
            return e.self == self && e.other == other && e.trigger == trigger;
        }));
    }
    // Takes both directions and both kinds of event, so a single touch counts as 2 here.
    int countInvolving(BodyId id) const {
        return int(std::count_if(events.begin(), events.end(), [&](const PairEvent& e) {
            return e.self == id || e.other == id;
        }));
    }
};

TEST(PhysicsBodies, BoxFallsAndRestsOnTheGround) {
    TestWorld t;
    const BodyId box = t.box({0, 3, 0});
    // The underside starts 2.5 m above the floor, so after 15 steps the box is still in the air
    // and gaining speed.
    t.seconds(0.3f);
    EXPECT_LT(t.world.linearVelocity(box).y, -1.0f);
    t.seconds(3);
    const Pose p = t.world.pose(box);
    EXPECT_NEAR(p.position.y, 0.5f, 0.02f);
    EXPECT_NEAR(p.position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(t.world.linearVelocity(box)), 0.0f, 1e-3f);
}

TEST(PhysicsBodies, EachShapeKindRestsOnItsSurface) {
    struct Case {
        const char* name;
        Shape shape;
        float restY;  // body origin height once settled
    };
    Shape cylinder;
    cylinder.kind = Shape::Kind::Cylinder;
    // For a cylinder x is the radius and y half the height, hence a rest height of 0.6. The z of 0
    // is accepted here, while a box with a zero extent is refused.
    cylinder.halfExtents = {0.3f, 0.6f, 0.f};
    Shape pyramid;
    pyramid.kind = Shape::Kind::Convex;
    // The base lies at y = 0 of the body, so the origin itself comes to rest at floor level, not
    // half a height above it.
    pyramid.points = {
        {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 0.8f, 0}};
    Shape raised;  // shape above the origin: the origin ends up on the floor
    raised.halfExtents = Vec3(0.5f);
    raised.offset = {0, 0.5f, 0};
    const Case cases[] = {
        {"cylinder", cylinder, 0.6f}, {"pyramid", pyramid, 0.01f}, {"offset box", raised, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        BodyDef d = boxDef({0, 1.5f, 0});
        d.shape = c.shape;
        const BodyId id = t.add(d);
        t.seconds(3);
        EXPECT_NEAR(t.world.pose(id).position.y, c.restY, 0.03f);
        // Settling may take many steps, but the touch has to be reported once, whatever the shape.
        EXPECT_EQ(t.count(id, t.ground), 1);
    }
}

// A ground body collides as the top face of the box it stands for, far past that box's edges,
// for rays and for bodies resting on it alike.
TEST(PhysicsBodies, GroundIsTheTopFaceOfItsBoxEverywhere) {
    // A bare World, since the wide floor of TestWorld would hold up the far box and stop the ray
    // by itself.
    World world;
    BodyDef ground = boxDef({0, -0.5f, 0}, Motion::Static, {10, 0.5f, 10});
    ground.shape.kind = Shape::Kind::Ground;
    const BodyId floor = world.addBody(ground);
    const BodyId near = world.addBody(boxDef({0, 2, 0}));
    // 40 m out on both axes, while the box that the ground stands for ends at 10 m. An ordinary
    // box floor would let this one fall past it.
    const BodyId far = world.addBody(boxDef({40, 2, -40}));
    for (int i = 0; i < 2 * kStepsPerSecond; ++i) world.step(kDt);
    EXPECT_NEAR(world.pose(near).position.y, 0.5f, 0.02f);
    EXPECT_NEAR(world.pose(far).position.y, 0.5f, 0.02f);
    // Also beyond the 10 m edge, and away from both boxes, so the ground is all that the ray can
    // meet.
    const auto hit = world.raycast({25, 5, 25}, {25, -5, 25});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, floor);
    EXPECT_NEAR(hit->point.y, 0.f, 1e-4f);
}

TEST(PhysicsBodies, BadShapesAndMassesAreRejected) {
    struct Case {
        const char* name;
        BodyDef def;
    };
    BodyDef massless = boxDef({0, 1, 0});
    massless.mass = 0;
    BodyDef flatBox = boxDef({0, 1, 0});
    flatBox.shape.halfExtents = {1, 0, 1};
    BodyDef thinHull = boxDef({0, 1, 0});
    thinHull.shape.kind = Shape::Kind::Convex;
    // Three points span a flat triangle and enclose no volume.
    thinHull.shape.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    BodyDef noRadius = boxDef({0, 1, 0});
    noRadius.shape.kind = Shape::Kind::Cylinder;
    noRadius.shape.halfExtents = {0, 1, 0};
    for (const Case& c :
         {Case{"dynamic without mass", massless}, Case{"flat box", flatBox},
          Case{"hull of 3 points", thinHull}, Case{"cylinder radius 0", noRadius}}) {
        SCOPED_TRACE(c.name);
        World w;
        EXPECT_THROW(w.addBody(c.def), std::invalid_argument);
        // Nothing half-made: the next body still gets the first id.
        EXPECT_EQ(w.addBody(boxDef({0, 1, 0})), 1u);
    }
}

TEST(PhysicsBodies, IdsAreReproducibleAndNeverReused) {
    // The removal comes before the last addBody on purpose: if freed ids were handed out again,
    // ids[2] would equal ids[0]. Running the script in two separate worlds then shows that ids
    // depend only on the order of calls.
    auto script = [] {
        World w;
        std::vector<BodyId> ids;
        ids.push_back(w.addBody(boxDef({0, 1, 0})));
        ids.push_back(w.addBody(boxDef({2, 1, 0}, Motion::Static)));
        w.removeBody(ids[0]);
        ids.push_back(w.addBody(boxDef({4, 1, 0})));
        return ids;
    };
    const std::vector<BodyId> ids = script();
    EXPECT_EQ(ids, script());
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kNoBody), 0);
    EXPECT_NE(ids[2], ids[0]);
}

TEST(PhysicsBodies, RemovedAndUnknownIdsAreHarmless) {
    TestWorld t;
    BodyDef d = boxDef({0, 3, 0});
    d.user = 77;
    const BodyId box = t.add(d);
    // Read once while the body exists, so that the 0 expected below is known to come from the
    // removal.
    EXPECT_EQ(t.world.user(box), 77u);
    t.world.removeBody(box);
    // Three kinds of dead id: one removed, the null id, and one never handed out. setInWorld(id,
    // true) comes before the inWorld check to show that it cannot bring a removed body back.
    for (BodyId id : {box, kNoBody, BodyId(999)}) {
        t.world.setPose(id, Pose{});
        t.world.setKinematic(id, true);
        t.world.moveKinematic(id, Pose{});
        t.world.setInWorld(id, true);
        t.world.removeBody(id);
        EXPECT_FALSE(t.world.inWorld(id));
        EXPECT_EQ(t.world.user(id), 0u);
    }
    t.seconds(1);
    EXPECT_EQ(t.countInvolving(box), 0);
}

TEST(PhysicsEvents, ContactBeginsOncePerPairAndAgainAfterSeparation) {
    TestWorld t;
    const BodyId lower = t.box({0, 1, 0});
    const BodyId upper = t.box({0, 3, 0});
    t.seconds(3);  // lands, settles, the upper box rests on the lower one
    EXPECT_EQ(t.count(lower, t.ground), 1);
    EXPECT_EQ(t.count(t.ground, lower), 1);
    EXPECT_EQ(t.count(upper, lower), 1);
    EXPECT_EQ(t.count(lower, upper), 1);
    // One touch with the lower box seen from both sides makes 2; the upper box has not met the
    // ground so far.
    EXPECT_EQ(t.countInvolving(upper), 2);

    t.world.setPose(upper, {{5, 2, 0}, Quat(1, 0, 0, 0)});
    t.seconds(3);  // separates from the lower box, falls, touches the ground
    // Still 1: the total goes up when a touch begins, and separating adds nothing.
    EXPECT_EQ(t.count(upper, lower), 1);
    EXPECT_EQ(t.count(upper, t.ground), 1);

    t.world.setPose(upper, {{0, 2, 0}, Quat(1, 0, 0, 0)});
    t.seconds(3);  // back onto the lower box: a new touch after separating
    EXPECT_EQ(t.count(upper, lower), 2);
    EXPECT_EQ(t.count(lower, upper), 2);
    // The lower box stayed on the ground through all of this, so that pair has no second
    // beginning.
    EXPECT_EQ(t.count(lower, t.ground), 1);
}

TEST(PhysicsEvents, TriggerEnterReportsBothSidesOnly) {
    TestWorld t;
    // Reaches from y = 0 to 2, its underside level with the floor's top. The box starts with its
    // underside at 3.5, outside the zone, so it really has to enter.
    const BodyId zone = t.trigger({0, 1, 0}, {2, 1, 2});
    const BodyId box = t.box({0, 4, 0});
    t.seconds(3);
    // The box falls through the zone onto the floor: entering is reported from both sides.
    EXPECT_NEAR(t.world.pose(box).position.y, 0.5f, 0.02f);
    EXPECT_EQ(t.count(box, zone, true), 1);
    EXPECT_EQ(t.count(zone, box, true), 1);
    EXPECT_EQ(t.count(box, t.ground), 1);
    EXPECT_EQ(t.count(zone, t.ground, true), 0);  // static zone in a static floor

    // A moving trigger swept through the zone and the floor reports nothing with the zone.
    const BodyId sweeper = t.trigger({-6, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, Motion::Kinematic);
    // 120 steps of 0.1 m take the sweeper from x = -6 to 6, right across the zone (-2 to 2) and
    // the box at x = 0.
    for (int i = 1; i <= 120; ++i) {
        t.world.moveKinematic(sweeper, {{-6 + 0.1f * i, 0.5f, 0}, Quat(1, 0, 0, 0)});
        t.run(1);
    }
    EXPECT_EQ(t.count(sweeper, zone, true), 0);
    EXPECT_EQ(t.count(zone, sweeper, true), 0);
    EXPECT_EQ(t.count(sweeper, box, true), 1);  // but it does pass through the box
    EXPECT_EQ(t.count(box, sweeper, true), 1);
}

// A solid body of each kind moved into a trigger of each kind: entering is reported from both
// sides whenever one of the two moves. A held (kinematic) car entering a static checkpoint counts
// like a driven one.
TEST(PhysicsEvents, TriggerEnterForEveryBodyKindOnEachSide) {
    struct Case {
        const char* name;
        Motion trigger, body;
        bool reports;
    };
    const Case cases[] = {
        {"static trigger, kinematic body", Motion::Static, Motion::Kinematic, true},
        {"static trigger, dynamic body", Motion::Static, Motion::Dynamic, true},
        {"kinematic trigger, static body", Motion::Kinematic, Motion::Static, true},
        {"kinematic trigger, kinematic body", Motion::Kinematic, Motion::Kinematic, true},
        {"kinematic trigger, dynamic body", Motion::Kinematic, Motion::Dynamic, true},
        {"static trigger, static body", Motion::Static, Motion::Static, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        // High enough that neither the zone nor a body sliding at the same height comes near the
        // floor.
        const BodyId zone = t.trigger({0, 5, 0}, {1, 1, 1}, c.trigger);
        // A dynamic body falls through the zone; otherwise whichever of the two can move slides
        // into the other at 2.5 m/s.
        const bool falls = c.body == Motion::Dynamic;
        // Sliding starts 2.5 m from touching: the body's face is at x = -3.5 and the zone's at -1.
        // At 0.05 m a step they meet around step 50, well within the 80 run below.
        const BodyId body = t.box(falls ? Vec3{0, 8, 0} : Vec3{-4, 5, 0}, c.body);
        const bool moveBody = c.body == Motion::Kinematic;
        for (int i = 1; i <= 80; ++i) {
            if (moveBody)
                t.world.moveKinematic(body, {{-4 + 0.05f * i, 5, 0}, Quat(1, 0, 0, 0)});
            else if (!falls && c.trigger == Motion::Kinematic)
                t.world.moveKinematic(zone, {{-0.05f * i, 5, 0}, Quat(1, 0, 0, 0)});
            t.run(1);
        }
        EXPECT_EQ(t.count(body, zone, true), c.reports ? 1 : 0);
        EXPECT_EQ(t.count(zone, body, true), c.reports ? 1 : 0);
    }
}

TEST(PhysicsEvents, WhichMotionPairsReport) {
    struct Case {
        const char* name;
        Motion a, b;
        bool reports;
    };
    const Case cases[] = {
        {"static-static", Motion::Static, Motion::Static, false},
        {"static-kinematic", Motion::Static, Motion::Kinematic, false},
        {"kinematic-kinematic", Motion::Kinematic, Motion::Kinematic, false},
        {"kinematic-dynamic", Motion::Kinematic, Motion::Dynamic, true},
        {"static-dynamic", Motion::Static, Motion::Dynamic, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No floor here, so each event must belong to the pair under test, as checked inside the
        // loop.
        World w;
        const BodyId a = w.addBody(boxDef({0, 10, 0}, c.a));
        BodyDef bd = boxDef({0, 10.9f, 0}, c.b);  // overlapping by 0.1 m from the start
        const BodyId b = w.addBody(bd);
        int seen = 0;
        for (int i = 0; i < 5; ++i) {
            for (const PairEvent& e : w.step(kDt)) {
                EXPECT_TRUE((e.self == a && e.other == b) || (e.self == b && e.other == a));
                ++seen;
            }
        }
        // 2 is one beginning seen from both sides; the overlap lasting through further steps adds
        // nothing. Solid pairs need a dynamic body to report, unlike triggers, where kinematic
        // against static is enough.
        EXPECT_EQ(seen, c.reports ? 2 : 0);
    }
}

TEST(PhysicsEvents, OutOfWorldBodiesGiveNoEventsUntilBack) {
    TestWorld t;
    const BodyId zone = t.trigger({0, 1, 0}, {2, 1, 2});
    const BodyId box = t.box({0, 0.5f, 0});  // resting on the floor inside the zone
    t.world.setInWorld(box, false);
    t.world.setInWorld(zone, false);
    EXPECT_FALSE(t.world.inWorld(box));
    t.seconds(1);
    EXPECT_TRUE(t.events.empty());
    // value() throws when nothing is hit, so this also requires the ray to go on to the floor
    // through the place where the box was.
    EXPECT_FALSE(t.world.raycast({0, 5, 0}, {0, -5, 0}).value().body == box);

    t.world.setInWorld(box, true);
    t.seconds(1);
    EXPECT_EQ(t.count(box, t.ground), 1);
    EXPECT_EQ(t.count(box, zone, true), 0);
    t.world.setInWorld(zone, true);
    // Neither body moved: putting the zone back around a box already inside counts as entering.
    t.run(2);
    EXPECT_EQ(t.count(box, zone, true), 1);

    // Leaving and coming back is a new touch, even between two steps.
    t.world.setInWorld(box, false);
    t.run(2);
    t.world.setInWorld(box, true);
    t.run(2);
    EXPECT_EQ(t.count(box, t.ground), 2);
    t.world.setInWorld(box, false);
    t.world.setInWorld(box, true);
    t.run(2);
    EXPECT_EQ(t.count(box, t.ground), 3);
}

TEST(PhysicsKinematic, SwitchStopsAMovingBodyDeadAndBackLetsItFall) {
    TestWorld t;
    const BodyId box = t.box({0, 20, 0});
    t.seconds(0.5f);
    ASSERT_LT(t.world.linearVelocity(box).y, -4.0f);

    t.world.setKinematic(box, true);
    EXPECT_TRUE(t.world.isKinematic(box));
    // Zero at once, before another step has run.
    EXPECT_EQ(t.world.linearVelocity(box), Vec3(0.f));
    const Pose held = t.world.pose(box);
    t.seconds(2);
    // Compared exactly, because a held body may not drift at all.
    EXPECT_EQ(t.world.pose(box).position, held.position);
    EXPECT_EQ(t.world.linearVelocity(box), Vec3(0.f));

    t.world.setKinematic(box, false);
    EXPECT_FALSE(t.world.isKinematic(box));
    // The speed from before the switch is not given back; the fall starts again from rest.
    EXPECT_EQ(t.world.linearVelocity(box), Vec3(0.f));
    t.seconds(0.2f);
    EXPECT_LT(t.world.pose(box).position.y, held.position.y - 0.1f);
    t.seconds(4);
    EXPECT_NEAR(t.world.pose(box).position.y, 0.5f, 0.02f);
}

TEST(PhysicsKinematic, OnlyBodiesWithAMassBecomeDynamic) {
    TestWorld t;
    const BodyId held = t.add(boxDef({0, 5, 0}, Motion::Kinematic));  // mass 10 kg
    BodyDef platform = boxDef({3, 5, 0}, Motion::Kinematic);
    // A mass of 0 is accepted for a kinematic body, whereas a dynamic one is rejected for it.
    platform.mass = 0;
    const BodyId fixed = t.add(platform);
    t.seconds(1);
    EXPECT_EQ(t.world.pose(held).position.y, 5.0f);
    t.world.setKinematic(held, false);
    // The call is ignored for want of a mass: the body stays kinematic and keeps its height.
    t.world.setKinematic(fixed, false);
    EXPECT_TRUE(t.world.isKinematic(fixed));
    t.seconds(3);
    EXPECT_NEAR(t.world.pose(held).position.y, 0.5f, 0.02f);
    EXPECT_EQ(t.world.pose(fixed).position.y, 5.0f);
}

TEST(PhysicsKinematic, SwitchingARestingBodyDoesNotReportItsTouchAgain) {
    TestWorld t;
    // The underside starts 5 cm up, so the touch begins during the run and is counted before the
    // switch.
    const BodyId box = t.box({0, 0.55f, 0});
    t.seconds(1);
    ASSERT_EQ(t.count(box, t.ground), 1);
    t.world.setKinematic(box, true);
    t.seconds(1);
    t.world.setKinematic(box, false);
    t.seconds(1);
    // The box never left the ground, so neither switch may make the world forget the touch and
    // report it anew.
    EXPECT_EQ(t.count(box, t.ground), 1);
}

TEST(PhysicsKinematic, MoveReachesTheTargetInOneStepAndPushes) {
    TestWorld t;
    const BodyId pusher = t.add(boxDef({-3, 0.5f, 0}, Motion::Kinematic));
    const BodyId crate = t.box({0, 0.5f, 0});
    t.seconds(1);
    for (int i = 1; i <= 100; ++i) {
        const Pose target{{-3 + 0.04f * i, 0.5f, 0}, Quat(1, 0, 0, 0)};
        t.world.moveKinematic(pusher, target);
        // moveKinematic only sets a target; the pose changes in the next step.
        EXPECT_NE(t.world.pose(pusher).position, target.position);  // not before the step
        t.run(1);
        ASSERT_NEAR(t.world.pose(pusher).position.x, target.position.x, 1e-5f);
    }
    // The speed follows from the move: 0.04 m in 0.02 s is 2 m/s.
    EXPECT_NEAR(t.world.linearVelocity(pusher).x, 2.0f, 1e-3f);
    // The pusher ends at x = 1 with its front face at 1.5, so a crate pushed ahead has its centre
    // at about 2.0; 1.9 leaves a little slack.
    EXPECT_GT(t.world.pose(crate).position.x, 1.9f);  // pushed ahead of the pusher
    EXPECT_EQ(t.count(crate, pusher), 1);
    t.run(1);  // no target: it stops
    EXPECT_EQ(t.world.linearVelocity(pusher), Vec3(0.f));
}

TEST(PhysicsQueries, RaycastHitsSolidBodiesOnly) {
    TestWorld t;
    t.trigger({0, 2, 0}, {1, 1, 1});
    const BodyId box = t.box({0, 0.5f, 0}, Motion::Static);
    const auto hit = t.world.raycast({0, 5, 0}, {0, -5, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, box);
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
    // The ray is 10 m long and meets the box's top at y = 1 after 4 m. The trigger, from y = 1 to
    // 3, is crossed first and must not count.
    EXPECT_NEAR(hit->fraction, 0.4f, 1e-3f);
    // Ends 2 m above the box, so a hit beyond the end of the ray would show here.
    EXPECT_FALSE(t.world.raycast({0, 5, 0}, {0, 3, 0}).has_value());
}

// The parking sensors' sweep: a thin box pushed along the ground meets the first solid, sees
// through triggers and leaves out what it is told to.
TEST(PhysicsQueries, SweepBoxMeetsTheFirstSolidItIsLetSee) {
    TestWorld t;
    const BodyId zone = t.trigger({0, 0.5f, 2}, {1, 1, 0.5f});
    const BodyId near = t.box({0, 0.5f, 4}, Motion::Static);  // faces z = 3.5
    const BodyId far = t.box({0, 0.5f, 7}, Motion::Static);   // faces z = 6.5
    const Vec3 slice(0.4f, 0.3f, 0.05f);
    const Pose start{{0, 0.6f, 0}, Quat(1, 0, 0, 0)};
    auto sweep = [&](std::function<bool(BodyId)> skip, float to = 10) {
        return t.world.sweepBox(start, slice, {0, 0.6f, to}, skip);
    };
    const auto first = sweep({});
    ASSERT_TRUE(first.has_value()) << "the trigger on the way is not met";
    EXPECT_EQ(first->body, near);
    EXPECT_NEAR(first->fraction * 10, 3.45f, 0.02f) << "the slice's own half depth short of it";
    const auto past = sweep([&](BodyId id) { return id == near; });
    ASSERT_TRUE(past.has_value());
    EXPECT_EQ(past->body, far);
    EXPECT_NEAR(past->fraction * 10, 6.45f, 0.02f);
    EXPECT_FALSE(sweep({}, 3).has_value()) << "out of reach";
    EXPECT_FALSE(sweep([&](BodyId id) { return id == near || id == far; }).has_value());
    EXPECT_NE(zone, kNoBody);
}

// Rays and sweeps skip work that cannot change their answer (the ground a sweep stays clear of,
// the broadphase walk for short queries near the cars): every answer must be bit for bit the one
// the plain query gives. The queries are spread over a level-like lot: a ground plane, walls,
// a ramp, crates at rest and moving, a kinematic door, a trigger, boxes overlapping at equal
// heights, and slices that pass a hair above the ground or dip into it.
TEST(PhysicsQueries, ShortcutsAnswerBitForBitAsThePlainQueries) {
    World world;
    BodyDef ground = boxDef({0, -0.5f, 0}, Motion::Static, {300, 0.5f, 300});
    ground.shape.kind = Shape::Kind::Ground;
    world.addBody(ground);
    for (int i = 0; i < 12; ++i)
        world.addBody(boxDef({-11.f + 2 * i, 0.5f, 6}, Motion::Static, {1.2f, 0.5f, 0.3f}));
    BodyDef ramp;
    ramp.shape.kind = Shape::Kind::Convex;
    ramp.shape.points = {{-2, 0, -2}, {2, 0, -2},    {-2, 0, 2},
                         {2, 0, 2},   {-2, 0.6f, 2}, {2, 0.6f, 2}};
    ramp.position = {0, 0, -6};
    world.addBody(ramp);
    BodyDef drum = boxDef({4, 0.6f, -2}, Motion::Static, {0.4f, 0.6f, 0.4f});
    drum.shape.kind = Shape::Kind::Cylinder;
    world.addBody(drum);
    BodyDef zone = boxDef({-4, 1, -2}, Motion::Static, {1.5f, 1, 1.5f});
    zone.trigger = true;
    world.addBody(zone);
    world.addBody(boxDef({3, 0.5f, 2}));  // comes to rest and sleeps
    world.addBody(boxDef({-3, 3.f, 1}));  // still falling for the first queries
    const BodyId door = world.addBody(boxDef({0, 1, 10}, Motion::Kinematic, {2, 1, 0.2f}));
    // Cars parked at angles, whose world boxes are far larger than they are.
    for (int i = 0; i < 8; ++i) {
        BodyDef car = boxDef({-9.f + 2.6f * i, 0.7f, -9}, Motion::Static, {0.9f, 0.7f, 2.2f});
        car.rotation = glm::angleAxis(0.35f * i, Vec3(0, 1, 0));
        world.addBody(car);
    }

    std::uint32_t seed = 12345;
    auto next = [&](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1 << 24);
    };
    int hits = 0, groundHits = 0;
    for (int round = 0; round < 40; ++round) {
        world.moveKinematic(door, {{next(-3, 3), 1, 10}, Quat(1, 0, 0, 0)});
        world.step(kDt);
        for (int q = 0; q < 50; ++q) {
            const Vec3 from(next(-12, 12), next(0.05f, 1.5f), next(-10, 11));
            const Vec3 to =
                from + Vec3(next(-1, 1), next(-1.2f, 0.1f), next(-1, 1)) * (q % 5 == 0 ? 8.f : 1.f);
            World::plainQueries = true;
            const auto plain = world.raycast(from, to);
            World::plainQueries = false;
            const auto fast = world.raycast(from, to);
            ASSERT_EQ(plain.has_value(), fast.has_value()) << round << " " << q;
            if (plain) {
                ++hits;
                groundHits += plain->body == 1;
                EXPECT_EQ(fast->body, plain->body);
                EXPECT_EQ(std::bit_cast<std::uint32_t>(fast->fraction),
                          std::bit_cast<std::uint32_t>(plain->fraction));
                for (int k = 0; k < 3; ++k) {
                    EXPECT_EQ(std::bit_cast<std::uint32_t>(fast->point[k]),
                              std::bit_cast<std::uint32_t>(plain->point[k]));
                    EXPECT_EQ(std::bit_cast<std::uint32_t>(fast->normal[k]),
                              std::bit_cast<std::uint32_t>(plain->normal[k]));
                }
            }
            // A slice tipped by up to 10 degrees whose lowest corner ends from 3 cm under the
            // ground to 20 cm over it.
            const Vec3 half(next(0.3f, 1), 0.2f, 0.05f);
            const Quat tip = glm::angleAxis(next(-0.17f, 0.17f), Vec3(1, 0, 0)) *
                             glm::angleAxis(next(-0.17f, 0.17f), Vec3(0, 0, 1)) *
                             glm::angleAxis(next(-3.2f, 3.2f), Vec3(0, 1, 0));
            const Pose start{{from.x, 0.f, from.z}, tip};
            const Vec3 ahead = tip * Vec3(0, 0, next(1, 4));
            float low = 0;
            for (int c = 0; c < 8; ++c) {
                const Vec3 corner(c & 1 ? half.x : -half.x, c & 2 ? half.y : -half.y,
                                  c & 4 ? half.z : -half.z);
                low = std::min(low, (tip * corner).y);
            }
            const float lift = -low + next(-0.03f, 0.2f) - std::min(ahead.y, 0.f);
            const Pose lifted{start.position + Vec3(0, lift, 0), tip};
            World::plainQueries = true;
            const auto plainSweep = world.sweepBox(lifted, half, lifted.position + ahead, {});
            World::plainQueries = false;
            const auto fastSweep = world.sweepBox(lifted, half, lifted.position + ahead, {});
            ASSERT_EQ(plainSweep.has_value(), fastSweep.has_value()) << round << " " << q;
            if (plainSweep) {
                groundHits += plainSweep->body == 1;
                EXPECT_EQ(fastSweep->body, plainSweep->body);
                EXPECT_EQ(std::bit_cast<std::uint32_t>(fastSweep->fraction),
                          std::bit_cast<std::uint32_t>(plainSweep->fraction));
            }
        }
    }
    EXPECT_GT(hits, 200) << "the queries must meet things to compare";
    EXPECT_GT(groundHits, 50) << "and the ground among them";
}

}  // namespace
}  // namespace parkade::physics
