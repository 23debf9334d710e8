/*
 * Checks that swipes turn a rig by the distance from where the finger went down, and that the next
 * swipe continues from the angle reached. SetUp() loads a rig with a rotation of its own and runs
 * one frame, so each test begins after the start step. touch() then replaces the finger list and
 * runs one frame, which makes every call one step of a gesture.
 */
#include <gtest/gtest.h>

#include "camera/newHorizental.h"
#include "platform/core/Engine.h"

namespace parkade {
namespace {

class SwipeOrbitTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.addScene(0, "Test", [this](Engine& e) {
            SceneObject& rig = e.createObject("Rig");
            rig.setEulerAngles({10, 20, 30});
            swipe = &rig.add<newHorizental>();
        });
        engine.loadScene(0);
        engine.applyPendingLoad();
        engine.runFrame(1.0f / 60.0f);
    }
    void touch(TouchPhase phase, glm::vec2 at, int fingers = 1) {
        engine.input().touches.assign(static_cast<std::size_t>(fingers), Touch{0, phase, at, {}});
        engine.input().touches[0] = Touch{0, phase, at, {}};
        // The second finger sits far from the first, so reading it by mistake would change the
        // angles.
        if (fingers > 1) engine.input().touches[1].position = {5, 5};
        engine.runFrame(1.0f / 60.0f);
    }
    Euler angles() { return engine.findObject("Rig")->eulerAngles(); }

    Engine engine;
    newHorizental* swipe = nullptr;
};

TEST_F(SwipeOrbitTest, StartDiscardsTheSceneRotation) {
    EXPECT_NEAR(wrapDegrees180(angles().yaw), 0, 1e-3);
    EXPECT_NEAR(wrapDegrees180(angles().pitch), 0, 1e-3);
}

TEST_F(SwipeOrbitTest, SwipesCountFromWhereTheyBeganAndTheNextStartsFromThere) {
    touch(TouchPhase::Began, {100, 100});
    // 320 of the 1280 width gives 45 degrees, so the 640 of the next move gives 90; adding
    // per-frame totals would give 135 instead.
    touch(TouchPhase::Moved, {420, 100});  // a quarter of the width: 45 degrees
    EXPECT_NEAR(swipe->xAngle, 45.f, 1e-4);
    touch(TouchPhase::Moved, {740, 100});
    EXPECT_NEAR(swipe->xAngle, 90.f, 1e-4) << "measured from the start, not per frame";
    EXPECT_NEAR(wrapDegrees180(angles().yaw), 90.f, 1e-2);
    // The position jumps to the corner on purpose: a stationary touch that was still read would
    // change the angle.
    touch(TouchPhase::Stationary, {0, 0});
    EXPECT_NEAR(swipe->xAngle, 90.f, 1e-4) << "a still finger keeps the rotation";
    touch(TouchPhase::Ended, {0, 0});
    touch(TouchPhase::Began, {640, 0});
    // x is the same as at the start of this swipe, so the yaw of 90 can only come from the earlier
    // one.
    touch(TouchPhase::Moved, {640, 360}, 2);  // half the height up: 45 degrees of pitch
    EXPECT_NEAR(swipe->xAngle, 90.f, 1e-4);
    EXPECT_NEAR(swipe->yAngle, 45.f, 1e-4);
}

}  // namespace
}  // namespace parkade
