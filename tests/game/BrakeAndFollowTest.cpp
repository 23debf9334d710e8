/*
 * Loads a level and steps it frame by frame to check two behaviours: the pedal's hold on the
 * selected car's kinematic switch, and the follow camera's easing behind that car. The pedal tests
 * write the switch by hand between frames, so that a later reading shows whether the handler wrote
 * it again. The camera tests start from a level that has run its first frame, then tune the
 * damping, park the car and let time run. Camera poses are compared within tolerances, because
 * easing may stop just short of its goal.
 */
#include <cmath>

#include "LevelFixture.h"
#include "gamestate/GameFlags.h"
#include "gamestate/SavedKeys.h"
#include "platform/core/Math.h"

namespace parkade::testing {
namespace {

class CarBreakHandlerTest : public LevelFixture {};

TEST_F(CarBreakHandlerTest, LevelStartFreesEveryCar) {
    load(0, 2);
    // The bodies are held after the load but before the first frame, so a free body afterwards can
    // only be the work of that frame.
    for (int i = 0; i < 4; ++i) body(i).setKinematic(true);
    frames(1);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(body(i).isKinematic()) << i;
}

TEST_F(CarBreakHandlerTest, HeldPedalHoldsOnlyTheSelectedCar) {
    load(0, 2);
    frames(1);
    registry().call(pedal(), "CarBreakHandler.pointerisdown");
    frames(1);
    EXPECT_TRUE(body(2).isKinematic());
    EXPECT_FALSE(body(1).isKinematic());
    // Car 1 is held by hand before the release: if letting go of the pedal freed every car, as
    // level start does, this hold would be gone a frame later.
    body(1).setKinematic(true);
    registry().call(pedal(), "CarBreakHandler.pointerisUp");
    frames(1);
    EXPECT_FALSE(body(2).isKinematic());
    EXPECT_TRUE(body(1).isKinematic()) << "other cars are touched at level start only";
}

TEST_F(CarBreakHandlerTest, ReleasedPedalRewritesTheSwitchEveryFrame) {
    load();
    frames(1);
    registry().call(pedal(), "CarBreakHandler.pointerisdown");
    registry().call(pedal(), "CarBreakHandler.pointerisUp");
    frames(1);
    EXPECT_FALSE(body(0).isKinematic()) << "press and release within a frame leaves it free";
    // A handler that freed the car once, on the release, would pass the check above and fail here.
    for (int i = 0; i < 3; ++i) {
        body(0).setKinematic(true);  // another writer between frames
        frames(1);
        EXPECT_FALSE(body(0).isKinematic());
    }
}

class SmoothFollowTest : public LevelFixture {
protected:
    // The car stands at the origin facing `yaw`; the follow camera starts where the scene put it.
    void park(float yaw) {
        car(0).setPosition({0, 0, 0});
        car(0).setEulerAngles({0, yaw, 0});
    }
    SceneObject& camera() { return object("FollowCamera"); }
    float cameraYaw() { return camera().eulerAngles().yaw; }
    // Distance 8 and height 3 are fixed for all tests, and the expected poses are written out from
    // them, so a change here has to be carried into those numbers.
    void tune(float rotation, float height) {
        follow().distance = 8;
        follow().height = 3;
        follow().rotationDamping = rotation;
        follow().heightDamping = height;
    }
    // The dot product of two unit vectors is 1 only when they point the same way; a tolerance of
    // 1e-4 lets the aim be off by about 0.8 degrees.
    void expectPose(const Vec3& position) {
        EXPECT_NEAR(glm::distance(camera().position(), position), 0.f, 1e-2f);
        const Vec3 towardsCar = glm::normalize(car(0).position() - camera().position());
        EXPECT_NEAR(glm::dot(camera().forward(), towardsCar), 1.f, 1e-4f) << "faces the car";
    }
    void SetUp() override {
        load();
        frames(1);
    }
};

TEST_F(SmoothFollowTest, SettlesBehindTheCarAtDistanceAndHeight) {
    tune(3, 2);
    park(0);
    seconds(10);
    expectPose({0, 3, -8});
}

TEST_F(SmoothFollowTest, StartSettledOpensOnTheRestingPoseWithoutSwinging) {
    load(3, 0);  // a fresh scene: the camera still stands where the scene put it
    tune(3, 2);
    follow().startSettled = true;
    store.setFloat(keys::xangle, 0);
    frames(1);
    const Vec3 carAt = car(0).position();
    // The resting place is worked out from where the level put the car: its yaw turns (0, 0, 8)
    // about the y axis, subtracting that steps 8 units back, and the height is then set from the
    // car's own y.
    const Quat turn = glm::angleAxis(glm::radians(car(0).eulerAngles().yaw), Vec3(0, 1, 0));
    Vec3 want = carAt - turn * Vec3(0, 0, 8);
    want.y = carAt.y + 3;
    expectPose(want);
    const float yaw = cameraYaw();
    frames(30);
    EXPECT_NEAR(wrapDegrees180(cameraYaw() - yaw), 0.f, 1.f) << "nothing left to ease";
}

TEST_F(SmoothFollowTest, XangleSwingsTheCameraAroundTheCar) {
    tune(3, 2);
    park(30);
    store.setFloat(keys::xangle, 90);
    seconds(10);
    // The car's yaw of 30 plus an xangle of 90 gives a heading of 120 degrees, so the camera rests
    // at x = -6.93 and z = 4.
    const float rad = glm::radians(120.f);
    expectPose({-8 * std::sin(rad), 3, -8 * std::cos(rad)});
    const Vec3 at90 = camera().position();

    store.setFloat(keys::xangle, 450);
    // The camera is thrown off its place and its rotation cleared, so that matching the earlier
    // pose takes a new approach and not just standing still.
    camera().setPosition({0, 10, -30});
    camera().setEulerAngles({});
    seconds(10);
    EXPECT_NEAR(glm::distance(camera().position(), at90), 0.f, 1e-2f) << "450 is 90";
}

TEST_F(SmoothFollowTest, TurnsTheShortWayAcrossEitherSeam) {
    struct Case {
        float from, to;  // car yaw before and after; twenty degrees apart the short way
    };
    for (const Case c : {Case{170, -170}, Case{-170, 170}, Case{-10, 10}, Case{10, -10}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        tune(3, 2);
        park(c.from);
        seconds(10);
        ASSERT_NEAR(wrapDegrees180(cameraYaw() - c.from), 0, 0.1);
        park(c.to);
        // From 170 to -170 the plain difference is -340, which wraps to 20. From -170 to 170 it
        // wraps to -20, and the sign factor in the loop flips it, so progress runs from 0 to 20 in
        // each case.
        const float turn = wrapDegrees180(c.to - c.from);
        for (int i = 0; i < 600; ++i) {
            frames(1);
            // How far the camera has come from the old heading, signed the way of the turn.
            const float done = wrapDegrees180(cameraYaw() - c.from) * (turn > 0 ? 1.f : -1.f);
            // The lower bound catches a turn the long way round, the upper one an overshoot; the
            // slack of 0.1 matches the settling error accepted before the turn.
            ASSERT_GE(done, -0.1f) << "frame " << i;
            ASSERT_LE(done, std::abs(turn) + 0.1f) << "frame " << i;
        }
        EXPECT_NEAR(wrapDegrees180(cameraYaw() - c.to), 0, 0.1);
    }
}

TEST_F(SmoothFollowTest, ZeroDampingNeverTurnsOrRises) {
    tune(0, 0);
    park(0);
    frames(1);  // the first late step puts the camera at its distance, keeping yaw and height
    const float yaw = cameraYaw();
    const float height = camera().position().y;
    // Turning the car by 120 degrees and lifting it by 5 gives both kinds of easing something to
    // follow, so any that still ran would show within three seconds.
    park(120);
    car(0).setPosition({0, 5, 0});
    seconds(3);
    EXPECT_NEAR(cameraYaw(), yaw, 1e-3);
    EXPECT_NEAR(camera().position().y, height, 1e-4);
}

TEST_F(SmoothFollowTest, LargeDampingSnapsInOneFrame) {
    tune(1e4f, 1e4f);
    park(60);
    car(0).setPosition({2, 1, 2});
    frames(1);
    // Eight units behind a heading of 60 degrees from (2, 2) is about (-4.93, -2), and the height
    // of 4 is the car's own 1 plus the tuned 3.
    const float rad = glm::radians(60.f);
    expectPose({2 - 8 * std::sin(rad), 4, 2 - 8 * std::cos(rad)});
}

TEST_F(SmoothFollowTest, FrozenTimeAllButStopsTheEasing) {
    tune(3, 2);
    park(0);
    seconds(10);
    // Time is frozen only once the camera has settled at yaw 0, so any drift towards the new
    // heading of 90 must have happened under the frozen scale.
    engine.setTimeScale(kFrozenScale);
    park(90);
    seconds(2);
    EXPECT_NEAR(cameraYaw(), 0, 0.1);
}

TEST_F(SmoothFollowTest, CreationActivatesExactlyTheSelectedCar) {
    const std::array<bool, 4> builds[] = {
        {false, false, false, false}, {true, true, true, true}, {false, true, false, true}};
    for (const auto& built : builds) {
        for (int selected = 0; selected < 4; ++selected) {
            SCOPED_TRACE("car " + std::to_string(selected) + " built as " +
                         std::to_string(built[0]) + std::to_string(built[1]) +
                         std::to_string(built[2]) + std::to_string(built[3]));
            carsActiveAtBuild = built;
            load(0, selected);
            // This is checked before any frame has run, so the choice of car has to be made while
            // the scene is created, whichever cars were built active.
            for (int i = 0; i < 4; ++i) EXPECT_EQ(car(i).activeSelf(), i == selected) << i;
            frames(1);
            EXPECT_TRUE(car(selected).get<CarCollision>()->started())
                << "a car switched on at creation runs like the others";
        }
    }
}

}  // namespace
}  // namespace parkade::testing
