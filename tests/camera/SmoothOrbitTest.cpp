/*
 * Drives an orbiting camera through whole engine frames with made-up mouse input, then reads back
 * its angles, distance and position. Each test calls load first, which builds a scene with the
 * camera five units from the origin, and then frame as often as it needs. With a target the orbit
 * centre stands at the origin, so the length of the camera's position is its orbit distance.
 */
#include <gtest/gtest.h>

#include "camera/SmoothCameraOrbit.h"
#include "platform/core/Engine.h"

namespace parkade {
namespace {

class SmoothOrbitTest : public ::testing::Test {
protected:
    // Builds and enters the scene before it returns, so orbit is valid afterwards. An autoRotate
    // of 0 keeps idle drift out of a test that compares angles.
    void load(bool withTarget, float autoRotate = 1) {
        engine.addScene(0, "Test", [=, this](Engine& e) {
            SceneObject& cam = e.createObject("Cam");
            cam.setPosition({0, 0, -5});
            orbit = &cam.add<SmoothCameraOrbit>();
            orbit->autoRotate = autoRotate;
            if (withTarget) {
                SceneObject& t = e.createObject("Centre");
                orbit->target = &t;
            }
        });
        engine.loadScene(0);
        engine.applyPendingLoad();
    }
    // Writes all four inputs on each call, so an argument left out means no input and nothing
    // carries over from the frame before. A frame lasts 0.02 s, so 50 of them make a second.
    void frame(bool down = false, float mx = 0, float my = 0, float scroll = 0) {
        Input& in = engine.input();
        in.pointerDown = down;
        in.axes["Mouse X"] = mx;
        in.axes["Mouse Y"] = my;
        in.axes["Mouse ScrollWheel"] = scroll;
        engine.runFrame(0.02f);
    }
    SceneObject& cam() { return *engine.findObject("Cam"); }

    Engine engine;
    SmoothCameraOrbit* orbit = nullptr;
};

TEST_F(SmoothOrbitTest, WithoutATargetItOrbitsAPointInFrontOfItself) {
    load(false);
    SceneObject* made = engine.findObject("Cam Target");
    ASSERT_NE(made, nullptr);
    // The camera stands at z = -5 with its starting rotation, so a point five units ahead of it is
    // the origin.
    EXPECT_NEAR(glm::length(made->position() - Vec3(0, 0, 0)), 0, 1e-4) << "5 units ahead";
    for (int i = 0; i < 100; ++i) frame();
    EXPECT_NEAR(glm::length(cam().position() - made->position()), 5, 1e-3);
}

TEST_F(SmoothOrbitTest, DraggingPitchStopsAtTheLimitsAndTurnsRoundTheTarget) {
    load(true);
    // A negative Mouse Y raises the pitch and a positive one lowers it; 200 frames are enough to
    // run into either limit.
    for (int i = 0; i < 200; ++i) frame(true, 0, -5);
    EXPECT_FLOAT_EQ(orbit->yDeg, 80);
    for (int i = 0; i < 200; ++i) frame(true, 0, 5);
    EXPECT_FLOAT_EQ(orbit->yDeg, -80);
    for (int i = 0; i < 200; ++i) frame(true, 0.5f, -0.5f);
    EXPECT_NEAR(glm::length(cam().position()), 5, 1e-2) << "still at its distance";
    EXPECT_GT(orbit->xDeg, 100);
}

TEST_F(SmoothOrbitTest, ScrollZoomsInProportionAndStaysInsideTheLimits) {
    load(true);
    frame(false, 0, 0, 0.1f);
    // The step is scroll * frame time * 40 * distance: 0.1 * 0.02 * 40 * 5 = 0.4, which leaves
    // 4.6.
    EXPECT_NEAR(orbit->desiredDistance, 5 - 0.1f * 0.02f * 40 * 5, 1e-4);
    for (int i = 0; i < 500; ++i) frame(false, 0, 0, 5);
    EXPECT_FLOAT_EQ(orbit->desiredDistance, 0.6f);
    for (int i = 0; i < 500; ++i) frame(false, 0, 0, -5);
    EXPECT_FLOAT_EQ(orbit->desiredDistance, 20);
    EXPECT_NEAR(orbit->currentDistance, 20, 0.5f) << "eased there";
}

TEST_F(SmoothOrbitTest, DriftsAfterBeingLeftAloneUnlessTurnedOff) {
    load(true, 1);
    const float start = orbit->xDeg;
    // 45 frames are 0.9 s, and the 400 after them add another 8 s.
    for (int i = 0; i < 45; ++i) frame();
    EXPECT_FLOAT_EQ(orbit->xDeg, start) << "idle for under a second";
    for (int i = 0; i < 400; ++i) frame();
    EXPECT_GT(orbit->xDeg, start);
    // A single frame with the pointer down must clear both the idle time and the eased-in drift.
    frame(true);
    EXPECT_EQ(orbit->idleTimer, 0.f);
    EXPECT_EQ(orbit->idleSmooth, 0.f);
}

TEST_F(SmoothOrbitTest, NeverDriftsWithAutoRotateOff) {
    load(true, 0);
    const float start = orbit->xDeg;
    for (int i = 0; i < 500; ++i) frame();
    EXPECT_FLOAT_EQ(orbit->xDeg, start);
}

// Switched off and on again, the orbit starts over from where the camera now stands, not from
// the angles and distance it had before.
TEST_F(SmoothOrbitTest, ReEnabledItSetsUpAgainFromTheCameraAsItStands) {
    load(true, 0);
    for (int i = 0; i < 100; ++i) frame(true, 1, 0);         // dragged round
    for (int i = 0; i < 100; ++i) frame(false, 0, 0, 0.3f);  // and zoomed in
    // Makes sure the orbit has really left its starting state, or the checks after switching back
    // on would prove nothing.
    ASSERT_GT(orbit->xDeg, 90);
    ASSERT_LT(orbit->desiredDistance, 1.f);

    cam().setActive(false);
    frame();
    // The camera is put back while the orbit is off, so the orbit cannot overwrite the pose before
    // it reads it again.
    cam().setPosition({0, 0, -5});
    cam().setRotation(Quat(1, 0, 0, 0));
    cam().setActive(true);
    frame();
    EXPECT_NEAR(orbit->xDeg, 0, 1e-3) << "taken from the camera, as at the start";
    EXPECT_NEAR(orbit->yDeg, 0, 1e-3);
    EXPECT_NEAR(orbit->desiredDistance, 5, 1e-4) << "back to its starting distance";
    EXPECT_NEAR(glm::length(cam().position() - Vec3(0, 0, -5)), 0, 1e-3) << "no jump";
    EXPECT_EQ(engine.findObject("Cam Target"), nullptr) << "its own target kept, none made";
}

}  // namespace
}  // namespace parkade
