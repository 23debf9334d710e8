/*
 * Drives simulated cars through fixed scripts and checks where they end up, how fast they go and
 * which contacts they report, then checks the tuning table the cars are built from. Most driving
 * tests build a fresh CarWorld, set the pedals with drive(), advance time with run() or seconds()
 * and read the result back through pose(), speed() or the event log. Pedal input stays in force
 * until the next drive(), so one call can cover many steps. Two tests go further and compare whole
 * drives bit for bit, which makes the order of adding bodies and of calls within a step matter.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/CarTuning.h"
#include "platform/physics/World.h"

namespace parkade::physics {
namespace {

// The two constants must change together: seconds() and the loop limits count steps with the
// second, while the world advances by the first.
constexpr float kDt = 1.0f / 50.0f;
constexpr int kStepsPerSecond = 50;

// Heading around the vertical axis in degrees: 0 facing +z, 90 facing +x, negative towards -x. It
// wraps at 180, so comparisons suit cars that have turned less than half a circle.
float headingDeg(const Quat& q) {
    const Vec3 f = forwardOf(q);
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

// Flat floor (top at y = 0) and one car at the origin facing +z, at its resting height.
struct CarWorld {
    World world;
    BodyId ground;
    BodyId car;
    VehicleTuning tuning;
    std::vector<PairEvent> events;

    // The tuning is copied out first because the spawn height comes from it: clearance plus half
    // the body height puts the chassis floor exactly one clearance above y = 0. The ground is
    // added before the car, which scriptedDriveHash() relies on when it walks the ids.
    explicit CarWorld(int carIndex = 0) : tuning(carTuning(carIndex)) {
        BodyDef floor;
        floor.shape.halfExtents = {500, 0.5f, 500};
        floor.position = {0, -0.5f, 0};
        ground = world.addBody(floor);
        VehicleDef d;
        d.tuning = tuning;
        d.position = {0, tuning.groundClearance + tuning.chassisHalfExtents.y, 0};
        car = world.addVehicle(d);
    }
    void drive(float throttle, float steer = 0, float brake = 0) {
        world.setVehicleInput(car, {throttle, steer, brake});
    }
    // Appends the events of every step, so a test can count touches over its whole run and not
    // just in the last step.
    void run(int steps) {
        for (int i = 0; i < steps; ++i) {
            const auto& e = world.step(kDt);
            events.insert(events.end(), e.begin(), e.end());
        }
    }
    // The fraction of a step is cut off: 0.5 s gives 25 steps, 0.03 s gives 1.
    void seconds(float s) { run(int(s * kStepsPerSecond)); }
    Pose pose() const { return world.pose(car); }
    float speed() const { return world.vehicleSpeedKmh(car); }
    BodyId addStatic(Vec3 position, Vec3 half) {
        BodyDef d;
        d.shape.halfExtents = half;
        d.position = position;
        return world.addBody(d);
    }
};

TEST(Vehicle, AtRestDoesNotCreep) {
    for (int index = 0; index < kCarCount; ++index) {
        SCOPED_TRACE(index);
        CarWorld t(index);
        t.seconds(2);  // spawned at the design height: settles on its springs
        const Pose start = t.pose();
        EXPECT_NEAR(start.position.y, t.tuning.groundClearance + t.tuning.chassisHalfExtents.y,
                    0.02f);
        t.seconds(10);
        EXPECT_LT(glm::length(t.pose().position - start.position), 0.001f);
        EXPECT_NEAR(t.speed(), 0.0f, 0.01f);
    }
}

TEST(Vehicle, DrivesTwentyMetresStraightOnFullThrottle) {
    CarWorld t;
    t.drive(1);
    int steps = 0;
    // The step limit ends the loop if the car never gets there; the assertion after it tells the
    // two exits apart.
    while (t.pose().position.z < 20 && steps < 10 * kStepsPerSecond) {
        t.run(1);
        ++steps;
    }
    ASSERT_GE(t.pose().position.z, 20.0f);
    EXPECT_LT(steps, 6 * kStepsPerSecond);
    EXPECT_LT(std::fabs(t.pose().position.x), 0.05f);
    EXPECT_LT(std::fabs(headingDeg(t.pose().rotation)), 0.5f);
    EXPECT_GT(t.speed(), 20.0f);
}

TEST(Vehicle, TopSpeedIsCappedBothWays) {
    for (int index = 0; index < kCarCount; ++index) {
        SCOPED_TRACE(index);
        CarWorld t(index);
        t.drive(1);
        float fastest = 0;
        for (int i = 0; i < 25 * kStepsPerSecond; ++i) {
            t.run(1);
            // The peak is sampled after every step, so a brief overshoot counts even if the car
            // settles later. With a cap of 60 km/h the peak may reach 60.6 and the final speed
            // must exceed 57.
            fastest = std::max(fastest, t.speed());
        }
        EXPECT_LE(fastest, t.tuning.topSpeedKmh * 1.01f);
        EXPECT_GT(t.speed(), t.tuning.topSpeedKmh * 0.95f);
    }
    CarWorld t;
    t.drive(-1);
    t.seconds(2);
    EXPECT_LT(t.pose().position.z, -2.0f);
    t.seconds(8);
    // Speed is signed, negative in reverse, and reverse has its own cap.
    EXPECT_NEAR(t.speed(), -t.tuning.reverseTopSpeedKmh, t.tuning.reverseTopSpeedKmh * 0.05f);
    EXPECT_LT(std::fabs(t.pose().position.x), 0.1f);
}

TEST(Vehicle, PartThrottleHoldsAShareOfTopSpeed) {
    CarWorld t;
    const float top = t.tuning.topSpeedKmh;
    t.drive(0.1f);
    t.seconds(4);
    const float crawl = t.speed();
    EXPECT_GT(crawl, 0.05f * top);
    EXPECT_LE(crawl, 0.1f * top);
    t.seconds(4);
    // A second reading four seconds later shows that the crawl is a steady speed and not a point
    // on a slow climb.
    EXPECT_NEAR(t.speed(), crawl, 0.2f);
    t.drive(1);
    t.seconds(10);
    t.drive(0.5f);  // easing off slows the car to the new share
    t.seconds(10);
    EXPECT_NEAR(t.speed(), 0.5f * top, 0.08f * top);
}

TEST(Vehicle, ThrottleAgainstTheRollBrakesThenReverses) {
    CarWorld t;
    t.drive(1);
    t.seconds(3);
    const float cruising = t.speed();
    ASSERT_GT(cruising, 20.0f);
    t.drive(-1);
    // Half a second separates the two decelerations: 8 m/s^2 takes off 4 m/s, about 14 km/h, while
    // 3 m/s^2 would take off about 5 and miss the 10 km/h mark.
    t.run(25);
    EXPECT_LT(t.speed(), cruising - 10.0f);  // braking at ~8 m/s^2, not the engine's ~3
    t.seconds(4);
    EXPECT_LT(t.speed(), -3.0f);
}

TEST(Vehicle, PositiveSteerTurnsTowardsPlusX) {
    CarWorld t;
    t.drive(0.5f, 1);
    t.seconds(3);
    EXPECT_GT(t.pose().position.x, 1.0f);
    EXPECT_GT(headingDeg(t.pose().rotation), 30.0f);

    CarWorld back;  // reversing on + steer: the tail swings towards +x, the nose away from it
    back.drive(-0.5f, 1);
    back.seconds(3);
    EXPECT_GT(back.pose().position.x, 0.5f);
    EXPECT_LT(headingDeg(back.pose().rotation), -10.0f);
}

TEST(Vehicle, SteeringEasesTowardsItsTarget) {
    CarWorld t;
    // Wheel angle relative to the body. The axle is the axis the wheel spins about, so its
    // direction shows steering alone; a turn by a about y sends +x to (cos a, 0, -sin a), hence
    // the minus sign. The car stands still here, so the subtraction meets no wrap at 180.
    auto frontSteerDeg = [&] {
        const WheelPose w = t.world.wheelPoses(t.car).at(0);
        const Vec3 axle = w.pose.rotation * Vec3(1, 0, 0);  // unaffected by spin
        return std::atan2(-axle.z, axle.x) * 180.0f / 3.14159265f - headingDeg(t.pose().rotation);
    };
    t.drive(0, 1);
    t.run(1);
    const float first = frontSteerDeg();
    EXPECT_GT(first, 0.5f);
    // One step may cover less than a quarter of full lock, so a wheel that snaps to its target
    // fails here; the release below is checked the same way.
    EXPECT_LT(first, t.tuning.maxSteerDeg * 0.25f);
    t.seconds(1);
    EXPECT_NEAR(frontSteerDeg(), t.tuning.maxSteerDeg, 0.5f);
    t.drive(0, 0);
    t.run(1);
    EXPECT_GT(frontSteerDeg(), t.tuning.maxSteerDeg * 0.75f);
}

TEST(Vehicle, WheelsSitOnTheGroundAndRollForwards) {
    CarWorld t;
    t.seconds(1);
    const std::vector<WheelPose> wheels = t.world.wheelPoses(t.car);
    ASSERT_EQ(wheels.size(), 4u);
    for (const WheelPose& w : wheels) {
        // With the floor at y = 0, a tyre that just touches it has its centre one radius up.
        EXPECT_NEAR(w.pose.position.y, t.tuning.wheelRadius, 0.01f);
        EXPECT_FLOAT_EQ(w.radius, t.tuning.wheelRadius);
    }
    EXPECT_GT(wheels[0].pose.position.z, 0);  // front first, -x side before +x side
    EXPECT_LT(wheels[0].pose.position.x, wheels[1].pose.position.x);
    EXPECT_LT(wheels[2].pose.position.z, 0);

    t.drive(0.3f);
    // Kept to three steps so the wheel turns only a little: past half a turn the sign of the
    // checked axis would flip.
    t.run(3);
    // Rolling towards +z turns the top of the tyre forwards and its +z axis downwards.
    const Vec3 tread = t.world.wheelPoses(t.car)[2].pose.rotation * Vec3(0, 0, 1);
    EXPECT_LT(tread.y, -1e-3f);
}

TEST(Vehicle, DoesNotTunnelThroughAThinWallAtTopSpeed) {
    for (int index : {0, 3}) {
        SCOPED_TRACE(index);
        CarWorld t(index);
        const float wallZ = 120;  // near face
        // The wall is 0.2 m thick, and a car at 60 km/h covers about 0.33 m per step, enough to
        // jump from one side to the other between two steps.
        const BodyId wall = t.addStatic({0, 1.5f, wallZ + 0.1f}, {6, 1.5f, 0.1f});
        t.drive(1);
        float impact = 0;
        float furthest = 0;
        for (int i = 0; i < 15 * kStepsPerSecond; ++i) {
            t.run(1);
            const float nose = t.pose().position.z + t.tuning.chassisHalfExtents.z;
            // Keeps the last speed from more than a metre before the wall, so the crash itself
            // cannot lower the reading.
            if (nose < wallZ - 1) impact = t.speed();
            // The maximum also catches a nose that enters the wall and is pushed back out later.
            furthest = std::max(furthest, nose);
        }
        EXPECT_GT(impact, t.tuning.topSpeedKmh * 0.95f);
        EXPECT_LT(furthest, wallZ + 0.05f);  // the bonnet stops at the face, not inside the wall
        EXPECT_LT(t.pose().position.z, wallZ);
        // The throttle stays down against the wall until the time runs out, yet the lasting
        // contact must be reported once from the car's side.
        EXPECT_EQ(
            std::count_if(t.events.begin(), t.events.end(),
                          [&](const PairEvent& e) { return e.self == t.car && e.other == wall; }),
            1);
    }
}

TEST(Vehicle, MovingKinematicObstaclePushesTheCar) {
    CarWorld t;
    t.seconds(1);
    BodyDef d;
    d.shape.halfExtents = {0.5f, 0.75f, 3};
    d.motion = Motion::Kinematic;
    d.position = {-3, 0.75f, 0};
    const BodyId door = t.world.addBody(d);
    for (int i = 1; i <= 150; ++i) {
        // The target moves 0.02 m per step, which is 1 m/s, and is set afresh before each step.
        // The door's face starts at x = -2.5 and meets the side of a 1.8 m wide car near -0.9, a
        // little over halfway through.
        t.world.moveKinematic(door, {{-3 + 0.02f * i, 0.75f, 0}, Quat(1, 0, 0, 0)});
        t.run(1);
    }
    // The door ends at x = 0: its face at 0.5, the car's side beyond it.
    EXPECT_GT(t.pose().position.x, 0.5f + t.tuning.chassisHalfExtents.x - 0.05f);
    EXPECT_GE(std::count_if(t.events.begin(), t.events.end(),
                            [&](const PairEvent& e) { return e.self == t.car && e.other == door; }),
              1);
    EXPECT_GT(t.pose().position.y, 0.3f);  // pushed, not tipped over
}

TEST(Vehicle, DriverControlOffIgnoresInputAndStops) {
    CarWorld t;
    t.drive(1, 1);
    t.seconds(2);
    // The full throttle and steer stay set. Nothing calls drive() again, so the car moving off
    // once control returns shows that the input was ignored and not erased.
    t.world.setDriverControl(t.car, false);
    t.seconds(5);
    EXPECT_NEAR(t.speed(), 0.0f, 0.2f);
    const Pose stopped = t.pose();
    t.seconds(2);
    EXPECT_LT(glm::length(t.pose().position - stopped.position), 0.01f);
    t.world.setDriverControl(t.car, true);
    t.seconds(1);
    EXPECT_GT(t.speed(), 5.0f);
}

TEST(Vehicle, KinematicSwitchHoldsTheCarAndReleasesItDriveable) {
    CarWorld t;
    t.drive(1);
    t.seconds(2);
    t.world.setKinematic(t.car, true);
    // Read before any step: the switch itself must zero the speed. The pose check below is exact
    // too, as a held car may not drift at all.
    EXPECT_EQ(t.speed(), 0.0f);
    const Pose held = t.pose();
    t.seconds(2);
    EXPECT_EQ(t.pose().position, held.position);
    t.world.setKinematic(t.car, false);
    t.seconds(2);
    // The throttle is still down from before the hold, so the car must pull away from standstill
    // without new input.
    EXPECT_GT(t.pose().position.z, held.position.z + 5);
    EXPECT_TRUE(std::isfinite(t.pose().position.y));
}

TEST(Vehicle, TeleportClearsMotion) {
    CarWorld t;
    t.drive(1);
    t.seconds(2);
    // The pedal is released first, or the car would drive away from the spot it is moved to.
    t.drive(0);
    t.world.setPose(t.car, {{10, 0.7f, 10}, quatFromEuler({0, 90, 0})});
    EXPECT_EQ(t.world.linearVelocity(t.car), Vec3(0.f));
    t.seconds(2);
    EXPECT_LT(glm::length(t.pose().position - Vec3(10, 0.7f, 10)), 0.1f);
    EXPECT_NEAR(headingDeg(t.pose().rotation), 90.0f, 0.5f);
}

// Works on the bit pattern, so even the last bit of a float, or 0 against -0, changes the result.
// The multiplication wraps in unsigned arithmetic and makes the order of the values count.
std::uint64_t mix(std::uint64_t h, float v) {
    h ^= std::bit_cast<std::uint32_t>(v);
    return h * 1099511628211ull;
}

// Throttle, steering, a crate to hit and a sliding door, all on a fixed script.
std::uint64_t scriptedDriveHash() {
    CarWorld t(3);
    BodyDef crate;
    crate.shape.halfExtents = Vec3(0.4f);
    crate.motion = Motion::Dynamic;
    crate.mass = 20;
    crate.position = {1.5f, 0.4f, 18};
    t.world.addBody(crate);
    BodyDef door;
    door.shape.halfExtents = {2, 1, 0.2f};
    door.motion = Motion::Kinematic;
    door.position = {0, 1, 40};
    const BodyId doorId = t.world.addBody(door);
    std::uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < 10 * kStepsPerSecond; ++i) {
        const float time = i * kDt;
        // Full throttle until 6 s, then reverse throttle, with half brake added after 8.5 s, while
        // the steering swings throughout. Time is computed from the step index, so it gathers no
        // rounding error.
        t.drive(time < 6 ? 1.0f : -0.6f, std::sin(time * 1.3f), time > 8.5f ? 0.5f : 0.0f);
        t.world.moveKinematic(doorId, {{std::sin(time) * 3, 1, 40}, Quat(1, 0, 0, 0)});
        // Steps the world directly instead of through run(), so that events enter the hash in the
        // order they are reported.
        for (const PairEvent& e : t.world.step(kDt)) h = mix(mix(h, float(e.self)), float(e.other));
        // Ids 1 to 4 are the floor, the car, the crate and the door, in the order they were added.
        // A body added to the script needs a higher bound here, or it goes unhashed.
        for (BodyId id = 1; id <= 4; ++id) {
            const Pose p = t.world.pose(id);
            for (float v : {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y,
                            p.rotation.z, p.rotation.w})
                h = mix(h, v);
        }
        for (const WheelPose& w : t.world.wheelPoses(t.car)) h = mix(h, w.pose.position.y);
    }
    return h;
}

TEST(Vehicle, ScriptedDriveIsBitIdenticalAcrossFreshWorlds) {
    // No expected value is stored: the two runs are compared with each other, so a change in
    // tuning or solver does not break the test, but state leaking between worlds does.
    EXPECT_EQ(scriptedDriveHash(), scriptedDriveHash());
}

// The wheel rays and the wall sweep answer without the broadphase walk and the ground where they
// cannot change the answer: a drive over a ramp, into crates and along walls on a ground plane
// must leave every body exactly where the plain queries leave it.
TEST(Vehicle, ShortcutQueriesDriveBitForBitAsThePlainOnes) {
    auto drive = [](bool plain) {
        World world;
        BodyDef floor;
        floor.shape.kind = Shape::Kind::Ground;
        floor.shape.halfExtents = {300, 0.5f, 300};
        floor.position = {0, -0.5f, 0};
        world.addBody(floor);
        for (int i = 0; i < 8; ++i) {
            BodyDef wall;
            wall.shape.halfExtents = {0.2f, 0.6f, 2};
            // Walls alternate between the left and right side, 4 m apart along z, leaving a lane
            // for the weaving car.
            wall.position = {i % 2 ? 3.5f : -3.5f, 0.6f, 4.f * i};
            world.addBody(wall);
        }
        BodyDef ramp;
        ramp.shape.kind = Shape::Kind::Convex;
        // A wedge rising from 0 to 0.5 m over 6 m, with its low edge towards the car.
        ramp.shape.points = {{-2, 0, -3}, {2, 0, -3},    {-2, 0, 3},
                             {2, 0, 3},   {-2, 0.5f, 3}, {2, 0.5f, 3}};
        ramp.position = {0, 0, 12};
        world.addBody(ramp);
        for (int i = 0; i < 4; ++i) {
            BodyDef crate;
            crate.shape.halfExtents = Vec3(0.3f);
            crate.motion = Motion::Dynamic;
            crate.mass = 15;
            crate.position = {-1.f + 0.7f * i, 0.3f, 24};
            world.addBody(crate);
        }
        VehicleDef car;
        car.tuning = carTuning(0);
        car.position = {0, car.tuning.groundClearance + car.tuning.chassisHalfExtents.y, 0};
        // Added last, so its id is the highest and the loop from 1 to id below covers every body.
        const BodyId id = world.addVehicle(car);
        std::vector<float> trace;
        for (int i = 0; i < 8 * kStepsPerSecond; ++i) {
            const float time = i * kDt;
            world.setVehicleInput(id, {time < 5 ? 0.8f : -0.5f, std::sin(time * 0.9f), 0});
            // The flag belongs to the class and not to this world, so it is set just around the
            // step and cleared again before anything else runs.
            World::plainQueries = plain;
            world.step(kDt);
            World::plainQueries = false;
            for (BodyId b = 1; b <= id; ++b) {
                const Pose p = world.pose(b);
                trace.insert(trace.end(), {p.position.x, p.position.y, p.position.z, p.rotation.x,
                                           p.rotation.y, p.rotation.z});
            }
            for (const WheelPose& w : world.wheelPoses(id)) trace.push_back(w.pose.position.y);
        }
        return trace;
    };
    const std::vector<float> plain = drive(true), fast = drive(false);
    ASSERT_EQ(plain.size(), fast.size());
    // Bits are compared because == would accept 0 against -0. Each step adds 94 values, 6 for each
    // of 15 bodies and 4 wheel heights, so the index of a mismatch divided by 94 gives its step.
    for (std::size_t i = 0; i < plain.size(); ++i)
        ASSERT_EQ(std::bit_cast<std::uint32_t>(plain[i]), std::bit_cast<std::uint32_t>(fast[i]))
            << "value " << i << " of the trace";
}

TEST(CarTuning, FourDistinctCarsAndAFallback) {
    const VehicleTuning hatch = carTuning(0), saloon = carTuning(1), pickup = carTuning(2),
                        sports = carTuning(3);
    EXPECT_NEAR(hatch.mass, 1200, 100);
    EXPECT_NEAR(hatch.chassisHalfExtents.z * 2, 4.0f, 0.05f);
    EXPECT_NEAR(hatch.chassisHalfExtents.x * 2, 1.8f, 0.05f);
    EXPECT_NEAR(hatch.topSpeedKmh, 60, 5);
    EXPECT_GT(pickup.mass, saloon.mass);
    EXPECT_GT(pickup.chassisHalfExtents.z, saloon.chassisHalfExtents.z);
    EXPECT_GT(saloon.chassisHalfExtents.z, hatch.chassisHalfExtents.z);
    for (const VehicleTuning& other : {hatch, saloon, pickup}) {
        EXPECT_GT(sports.grip, other.grip);
        EXPECT_GT(sports.topSpeedKmh, other.topSpeedKmh);
        // Overall height is the clearance plus the full body height: the sports car must be the
        // lowest.
        EXPECT_LT(sports.groundClearance + 2 * sports.chassisHalfExtents.y,
                  other.groundClearance + 2 * other.chassisHalfExtents.y);
    }
    // Indices below and above the table fall back to the first car.
    for (int index : {-1, 4, 1000}) EXPECT_EQ(carTuning(index).mass, hatch.mass);
}

TEST(CarTuning, BadTuningIsRejectedByName) {
    VehicleDef d;
    d.tuning.suspensionTravel = 2 * d.tuning.suspensionRestLength;
    World w;
    // Caught by hand because the message matters: it must name the offending field. FAIL() is
    // reached only if nothing was thrown.
    try {
        w.addVehicle(d);
        FAIL() << "accepted a travel longer than the spring";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("suspensionTravel"), std::string::npos);
    }
    // The refused vehicle must not use up an id, so the next one still gets the first.
    EXPECT_EQ(w.addVehicle(VehicleDef{}), 1u);
}

}  // namespace
}  // namespace parkade::physics
