/*
 * Runs pinch zoom and slider zoom on one camera and checks who wins, where each is clamped and how
 * long the pressing flag stays set. SetUp builds the camera with its pinch behaviour and a slider
 * at 45; the tests that need the slider behaviour add it themselves and run a frame before using
 * it. Touches and axes stay as written from frame to frame, so a gesture repeats on each frame
 * until the test clears or replaces it.
 */
#include <gtest/gtest.h>

#include "camera/CameraZoom.h"
#include "camera/ZoomCam.h"
#include "game/CameraHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"
#include "platform/ui/Widget.h"

namespace parkade {
namespace {

class ZoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        CameraZoom::describe(engine.registry());  // its delayed `ok` is called by name
        engine.addScene(0, "Test", [this](Engine& e) {
            SceneObject& cam = e.createObject("Cam");
            camera = &cam.add<Camera>();
            pinch = &cam.add<ZoomCam>();
            pinch->camera = &cam;
            SceneObject& s = e.createObject("Slider");
            slider = &s.add<ui::Slider>();
            slider->value = 45;
            e.createObject("Gate").add<CameraHandler>();
        });
        engine.loadScene(0);
        engine.applyPendingLoad();
        frame();
    }
    void frame() { engine.runFrame(1.0f / 60.0f); }
    // Takes each finger's present position and its movement in this frame; position minus movement
    // is where it was before. Replaces whatever touches were there.
    void fingers(glm::vec2 a, glm::vec2 da, glm::vec2 b, glm::vec2 db) {
        engine.input().touches = {Touch{0, TouchPhase::Moved, a, da},
                                  Touch{1, TouchPhase::Moved, b, db}};
    }

    Engine engine;
    Camera* camera = nullptr;
    ZoomCam* pinch = nullptr;
    ui::Slider* slider = nullptr;
};

TEST_F(ZoomTest, PinchTogetherWidensSpreadingNarrowsWithinBounds) {
    camera->fieldOfView = 60;
    // Fingers 100 px apart, were 120 apart: 20 px together -> +10 degrees.
    fingers({0, 0}, {10, 0}, {100, 0}, {-10, 0});
    frame();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70.f);
    // The gap grows from 980 to 1000 px, which takes off 10 degrees a frame. From 70, the floor is
    // reached well within the 20 frames.
    fingers({0, 0}, {-10, 0}, {1000, 0}, {10, 0});  // spreading: clamps at 0.1
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 0.1f);
    // The gap shrinks from 1001 px to 1, which at half a degree per pixel would add 500 degrees.
    fingers({0, 0}, {500, 0}, {1, 0}, {-500, 0});  // a big pinch: clamps at 179.9
    frame();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 179.9f);
}

TEST_F(ZoomTest, OrthographicSizeHasAFloorButNoCeilingAndOnlyTwoFingersZoom) {
    camera->orthographic = true;
    camera->orthographicSize = 5;
    fingers({0, 0}, {1000, 0}, {1, 0}, {-1000, 0});
    frame();
    EXPECT_GT(camera->orthographicSize, 1000.f);
    // Both fingers were at x = 1000 and are now 4000 px apart, enough to push the size down to its
    // floor.
    fingers({0, 0}, {-1000, 0}, {4000, 0}, {3000, 0});
    frame();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 0.1f);
    const float size = camera->orthographicSize;
    // The first two touches still carry their large movements, so an unchanged size shows that the
    // third finger stops the zoom.
    engine.input().touches.push_back(Touch{2, TouchPhase::Moved, {5, 5}, {100, 0}});
    frame();
    EXPECT_FLOAT_EQ(camera->orthographicSize, size) << "three fingers zoom nothing";
}

TEST_F(ZoomTest, SliderDrivesTheFieldOfViewAndHoldsTheGateForOneAndAHalfSeconds) {
    auto& zoom = engine.findObject("Cam")->add<CameraZoom>();
    zoom.ZoomSlider = &slider->object();
    frame();
    // The slider behaviour sets this range itself in its first frame; the test gave the slider
    // nothing but a value.
    EXPECT_FLOAT_EQ(slider->minValue, 35.f);
    EXPECT_FLOAT_EQ(slider->maxValue, 50.f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.f);
    // Without adoptOtherZoom any other change of the field of view is overruled within a
    // frame: one set from outside, and a real pinch on the same camera.
    camera->fieldOfView = 90;
    frame();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.f);
    // Ten pixels together would give 50 degrees if the pinch had its way.
    fingers({0, 0}, {5, 0}, {100, 0}, {-5, 0});
    frame();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.f);
    EXPECT_FLOAT_EQ(slider->value, 45.f) << "the slider does not follow the pinch";
    engine.input().touches.clear();

    // ValueChangeCheck raises the flag, and pointerIsUp lowers it after a delay.
    zoom.ValueChangeCheck();
    EXPECT_TRUE(CameraHandler::pressing());
    zoom.pointerIsUp();
    // 85 frames of 1/60 s are about 1.42 s and 95 are about 1.58 s, so the two checks stand on
    // either side of 1.5 s.
    for (int i = 0; i < 85; ++i) frame();
    EXPECT_TRUE(CameraHandler::pressing()) << "still within 1.5 s";
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FALSE(CameraHandler::pressing());

    // Two releases schedule two clears; the second clears a flag set meanwhile by someone else.
    zoom.pointerIsUp();
    // Counted from the first release, the clears fall due near frames 90 and 120. The flag is set
    // again after frame 95, and the last loop ends at frame 135, past the second clear.
    for (int i = 0; i < 30; ++i) frame();
    zoom.pointerIsUp();
    for (int i = 0; i < 65; ++i) frame();
    CameraHandler::setPressing(true);
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_FALSE(CameraHandler::pressing());
}

TEST_F(ZoomTest, WheelAndPinchGoThroughTheSliderWhenAskedAndStayInItsRange) {
    auto& zoom = engine.findObject("Cam")->add<CameraZoom>();
    zoom.ZoomSlider = &slider->object();
    zoom.wheelStep = 25;
    zoom.adoptOtherZoom = true;
    frame();
    // The wheel moves the slider by axis * wheelStep: 0.1 * 25 = 2.5, so 45 becomes 42.5.
    engine.input().axes["Mouse ScrollWheel"] = 0.1f;  // one notch up: zoom in
    frame();
    EXPECT_FLOAT_EQ(slider->value, 42.5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 42.5f);
    // This would add 25 degrees to 42.5, so the slider's upper limit of 50 decides.
    engine.input().axes["Mouse ScrollWheel"] = -1.f;
    frame();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.f) << "the slider's widest";
    // The axis keeps its value between frames; left at -1 it would go on widening the view during
    // the pinch checks.
    engine.input().axes["Mouse ScrollWheel"] = 0;

    // Pinching 20 px together widens by 10 degrees; from 40 the slider takes it up to 50 at most.
    slider->value = 40;
    frame();
    // Ten pixels together widen by 5 degrees, from 40 to 45, and the slider takes over the new
    // value.
    fingers({0, 0}, {5, 0}, {100, 0}, {-5, 0});
    frame();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.f);
    EXPECT_FLOAT_EQ(slider->value, 45.f);
    fingers({0, 0}, {50, 0}, {100, 0}, {-50, 0});
    frame();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.f);
    engine.input().touches.clear();
    frame();
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.f) << "the pinch stays";
}

TEST_F(ZoomTest, AReleaseWhilePausedWaitsOnTheGameClock) {
    auto& zoom = engine.findObject("Cam")->add<CameraZoom>();
    zoom.chaneBoolwithdelay();
    engine.setTimeScale(kFrozenScale);
    // At the normal rate 600 frames are ten seconds, so a delay that ignored the time scale would
    // have ended long before.
    for (int i = 0; i < 600; ++i) frame();
    EXPECT_TRUE(CameraHandler::pressing());
}

}  // namespace
}  // namespace parkade
