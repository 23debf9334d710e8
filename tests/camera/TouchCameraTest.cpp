/*
 * Drives two touch cameras on one pivot, one turning it and the other moving it up and down and
 * tilting it. SetUp() connects the store, loads the scene and runs a first idle frame; after that
 * each frame() call writes one frame of input and steps the engine by 1/60 s. Results come from
 * the pivot, the components' fields and the angle kept in the store, so the order and number of
 * frames matter in each test.
 */
#include <gtest/gtest.h>

#include "camera/Hori_Movement.h"
#include "camera/Vert_Movement.h"
#include "gamestate/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/SavedState.h"

namespace parkade {
namespace {

// One pivot with both touch cameras, input written straight into the engine each frame.
class TouchCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.platform().store = &store;
        engine.addScene(0, "Test", [this](Engine& e) {
            SceneObject& pivot = e.createObject("Pivot");
            pivot.localPosition = Vec3(0, 2, 0);
            hori = &pivot.add<Hori_Movement>();
            hori->target = &pivot;
            hori->rotationSpeed = 2;
            hori->lerpSpeed = 6;
            vert = &pivot.add<Vert_Movement>();
            vert->target = &pivot;
            vert->cameraTopLimit = 5;
            vert->cameraBottomLimit = 1;
            vert->moveSpeed = 0.1f;
            vert->lerpSpeed = 6;
        });
        engine.loadScene(0);
        engine.applyPendingLoad();
        frame();  // start steps
    }
    void frame(bool down = false, float mouseX = 0, float mouseY = 0, int touches = 0) {
        Input& in = engine.input();
        // Pressed and released are derived from the change since the last call, so they must be
        // set before wasDown is updated; each is true for a single frame.
        in.pointerReleased = wasDown && !down;
        in.pointerPressed = !wasDown && down;
        in.pointerDown = down;
        wasDown = down;
        in.axes["Mouse X"] = mouseX;
        in.axes["Mouse Y"] = mouseY;
        // The finger count is set apart from the pointer state, and the entries are defaults, so
        // tests vary just the number of touches.
        in.touches.assign(static_cast<std::size_t>(touches), Touch{});
        engine.runFrame(1.0f / 60.0f);
    }
    float yaw() { return wrapDegrees180(engine.findObject("Pivot")->eulerAngles().yaw); }
    float xangle() { return store.getFloat(keys::xangle); }

    // Declared before the engine and so destroyed after it, because the engine is given a pointer
    // to it.
    SavedState store;
    Engine engine;
    Hori_Movement* hori = nullptr;
    Vert_Movement* vert = nullptr;
    bool wasDown = false;
};

TEST_F(TouchCameraTest, DragTurnsThePivotAndAddsToXangleAfterThreeHeldFrames) {
    EXPECT_EQ(xangle(), 0.f);
    for (int i = 0; i < 3; ++i) frame(true, 1.f, 0, 1);
    EXPECT_EQ(xangle(), 0.f) << "three held frames never read the axis";
    frame(true, 1.f, 0, 1);
    EXPECT_FLOAT_EQ(xangle(), 2.f);
    EXPECT_NEAR(yaw(), 2.f, 1e-3f);
    // Each of these frames adds 1 * 2 degrees, so the stored angle ends near 402 while the pivot's
    // own yaw wraps.
    for (int i = 0; i < 200; ++i) frame(true, 1.f, 0, 1);
    EXPECT_GT(xangle(), 360.f) << "never wrapped";
}

TEST_F(TouchCameraTest, ReleasedSpeedEasesOutAndAShortTapDoesNotStopIt) {
    for (int i = 0; i < 10; ++i) frame(true, 1.f, 0, 1);
    frame(false);
    const float afterRelease = hori->speed;
    EXPECT_GT(afterRelease, 0.f);
    EXPECT_LT(afterRelease, 1.f);
    // Had the tap read the axis, the speed would have turned negative.
    frame(true, -5.f, 0, 1);  // a one-frame tap with the axis far the other way
    frame(false);
    EXPECT_GT(hori->speed, 0.f) << "the tap did not read the axis";
    for (int i = 0; i < 120; ++i) frame(false);
    EXPECT_NEAR(hori->speed, 0.f, 1e-3f);
}

TEST_F(TouchCameraTest, SecondFingerStopsAtOnceAndTheFirstFrameAfterIsSkipped) {
    for (int i = 0; i < 10; ++i) frame(true, 1.f, 0, 1);
    const float before = xangle();
    // The second finger must zero the speed within this very frame, with no easing, or the stored
    // angle would still move.
    frame(true, 1.f, 0, 2);
    EXPECT_EQ(hori->speed, 0.f);
    EXPECT_EQ(xangle(), before);
    frame(true, 1.f, 0, 1);  // still suppressed: only copies the count
    EXPECT_EQ(xangle(), before);
    frame(true, 1.f, 0, 1);
    EXPECT_GT(xangle(), before) << "the hold timer stayed above 3, so the axis drives at once";
}

TEST_F(TouchCameraTest, EasingExtremes) {
    hori->lerpSpeed = 0;
    for (int i = 0; i < 10; ++i) frame(true, 1.f, 0, 1);
    frame(false);
    const float a = xangle();
    frame(false);
    // The last axis value of 1 times the rotation speed of 2 gives 2 degrees for one released
    // frame.
    EXPECT_FLOAT_EQ(xangle() - a, 2.f) << "lerpSpeed 0: the last axis value keeps turning";
    // 600 / 60 is 10, so the easing fraction has to be capped at 1; uncapped, the speed would
    // overshoot past 0.
    hori->lerpSpeed = 600;  // frame time x rate >= 1
    frame(false);
    EXPECT_EQ(hori->speed, 0.f);
}

TEST_F(TouchCameraTest, VerticalDragMovesBetweenTheLimits) {
    frame();
    EXPECT_FLOAT_EQ(engine.findObject("Pivot")->position().y, 2.f);
    for (int i = 0; i < 10; ++i) frame(true, 0, 1.f, 1);  // upward drag lowers
    EXPECT_LT(engine.findObject("Pivot")->position().y, 2.f);
    for (int i = 0; i < 100; ++i) frame(true, 0, 1.f, 1);
    EXPECT_FLOAT_EQ(engine.findObject("Pivot")->position().y, 1.f);
    // With both limits at 0 the allowed range is a single point, so the pivot goes there even
    // without a drag.
    vert->cameraTopLimit = 0;
    vert->cameraBottomLimit = 0;
    frame();
    EXPECT_FLOAT_EQ(engine.findObject("Pivot")->position().y, 0.f) << "both limits 0 hold it at 0";
}

TEST_F(TouchCameraTest, TiltBuildsOnlyBeyondTheThresholdsWithinItsLimits) {
    // The pivot starts at height 2, between the thresholds 1.5 and 4, and the limits 1 and 5 lie
    // outside them, so a long drag either way enters a tilting zone.
    vert->thresholdTop = 4;
    vert->thresholdBottom = 1.5f;
    vert->rotationSpeed = 2;
    for (int i = 0; i < 6; ++i) frame(true, 0, -1.f, 1);  // still inside the band
    EXPECT_EQ(vert->rotationY, 0.f);
    for (int i = 0; i < 200; ++i) frame(true, 0, -1.f, 1);  // up against the top limit
    EXPECT_FLOAT_EQ(vert->rotationY, -30.f) << "held at minus maximumTilt";
    // The drag crosses the whole band from the top limit, so the tilt has to swing from -30 to the
    // opposite end.
    for (int i = 0; i < 200; ++i) frame(true, 0, 1.f, 1);  // down to the bottom limit
    EXPECT_FLOAT_EQ(vert->rotationY, 30.f) << "held at minus minimumTilt";
    // A forward vector raised by 30 degrees has a height of sin 30 = 0.5, so 0.4 leaves some
    // margin.
    const Vec3 up = vert->tilt * Vec3(0, 0, 1);
    EXPECT_GT(up.y, 0.4f) << "a positive tilt about the left axis raises the view";
}

TEST(VertMovementTest, ClampAngle) {
    struct Case {
        float angle, min, max, want;
    };
    // The angle is brought back by a full turn before it is clamped: -370 becomes -10 and stays,
    // while -400 becomes -40 and is cut to -30. Clamping first would turn -370 into -30.
    for (const Case& c : {Case{-400, -30, 30, -30}, Case{400, -30, 30, 30}, Case{10, -30, 30, 10},
                          Case{-370, -30, 30, -10}, Case{370, -30, 30, 10}})
        EXPECT_FLOAT_EQ(Vert_Movement::ClampAngle(c.angle, c.min, c.max), c.want) << c.angle;
}

}  // namespace
}  // namespace parkade
