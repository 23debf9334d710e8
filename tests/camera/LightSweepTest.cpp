/*
 * Moves an object along an arc from a sunrise point to a sunset point and checks where it is after
 * a given number of frames. load() has to come first, as it builds the scene and sets the sweep
 * pointer; run() then steps the engine by 0.02 s a frame and sun() reads the position back. The
 * blending function is also tested alone, without an engine.
 */
#include <gtest/gtest.h>

#include "camera/test.h"
#include "platform/core/Engine.h"

namespace parkade {
namespace {

class LightSweepTest : public ::testing::Test {
protected:
    void load(Vec3 r, Vec3 s, float journey = 1) {
        // The positions are captured by value, so the scene builder doesn't rely on load()'s
        // parameters still existing when it runs.
        engine.addScene(0, "Test", [=, this](Engine& e) {
            SceneObject& a = e.createObject("Rise");
            a.localPosition = r;
            SceneObject& b = e.createObject("Set");
            b.localPosition = s;
            SceneObject& sun = e.createObject("Sun");
            sun.localPosition = {100, 100, 100};
            sweep = &sun.add<test>();
            sweep->sunrise = &a;
            sweep->sunset = &b;
            sweep->journeyTime = journey;
        });
        engine.loadScene(0);
        engine.applyPendingLoad();
    }
    Vec3 sun() { return engine.findObject("Sun")->position(); }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.runFrame(0.02f);
    }

    Engine engine;
    test* sweep = nullptr;
};

TEST_F(LightSweepTest, StartsOnSunriseEndsOnSunsetAndStaysThere) {
    load({-5, 0, 0}, {5, 0, 0});
    EXPECT_EQ(sun(), Vec3(100, 100, 100)) << "the scene position until the first frame";
    run(1);
    // A length can't be negative, so this accepts any distance from 0 to 0.25.
    EXPECT_NEAR(glm::length(sun() - Vec3(-5, 0, 0)), 0.1, 0.15) << "f is one frame in";
    // 60 frames of 0.02 s are 1.2 s, past the journey time of 1 s.
    run(60);
    EXPECT_NEAR(glm::length(sun() - Vec3(5, 0, 0)), 0, 1e-4);
    engine.findObject("Set")->localPosition = {0, 7, 0};
    run(1);
    EXPECT_NEAR(glm::length(sun() - Vec3(0, 7, 0)), 0, 1e-4) << "held on the current sunset";
}

TEST_F(LightSweepTest, TravelsOnAnArcRoundTheCentreAndSlowsWithTime) {
    load({-5, 0, 0}, {5, 0, 0});
    engine.setTimeScale(0.5f);
    run(50);  // half a second of game time is half the journey
    // The ends average to the origin and the centre lies 1 below it in z. Both ends are then
    // sqrt(26), about 5.1, from the centre, so the radius stays constant and the halfway point is
    // near z = 4.1.
    const Vec3 centre(0, 0, -1);
    EXPECT_NEAR(glm::length(sun() - centre), glm::length(Vec3(-5, 0, 1)), 1e-3);
    EXPECT_NEAR(sun().x, 0, 0.15);
    EXPECT_GT(sun().z, 1) << "the arc bulges away from the centre";
}

TEST(SlerpTest, EdgeCases) {
    EXPECT_EQ(test::slerp({1, 0, 0}, {1, 0, 0}, 0.5f), Vec3(1, 0, 0));
    // A zero vector has no direction to turn from, so the result is the straight-line midpoint.
    EXPECT_EQ(test::slerp({0, 0, 0}, {2, 0, 0}, 0.5f), Vec3(1, 0, 0));
    // Opposite vectors don't define a plane to turn in, so only the length and x are checked, not
    // the side taken.
    const Vec3 half = test::slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
    EXPECT_NEAR(glm::length(half), 1, 1e-5) << "opposite ends still turn on a circle";
    EXPECT_NEAR(half.x, 0, 1e-5);
    // Length and direction blend separately: 2 and 4 give 3, and halfway between the axes means x
    // equals y.
    const Vec3 q = test::slerp({2, 0, 0}, {0, 4, 0}, 0.5f);
    EXPECT_NEAR(glm::length(q), 3, 1e-5);
    EXPECT_NEAR(q.x, q.y, 1e-5);
}

}  // namespace
}  // namespace parkade
