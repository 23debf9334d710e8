// The primary pointer across the driving controls: a pedal pressed and dragged on to the wheel
// stays held and turns the wheel, so one mouse can drive and steer; other buttons do not.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/Widget.h"

namespace parkade {
namespace {

class PointerDispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.addScene(0, "Test", [this](Engine& e) {
            pedal = &e.createObject("Pedal").add<ui::Button>();
            pedal->offset = {300, -200};
            pedal->size = {100, 100};
            pedal->pedal = true;
            plain = &e.createObject("Plain").add<ui::Button>();
            plain->offset = {300, 200};
            plain->size = {100, 100};
            wheel = &e.createObject("Wheel").add<ui::SteeringWheel>();
            wheel->offset = {-300, 0};
            wheel->size = {200, 200};
        });
        engine.loadScene(0);
        engine.applyPendingLoad();
        engine.runFrame(1.0f / 60.0f);
    }
    // One frame of the pointer: pressed at `at`, held there, or released there.
    void pointer(glm::vec2 at, bool down) {
        Input& in = engine.input();
        in.pointerPressed = down && !in.pointerDown;
        in.pointerReleased = !down && in.pointerDown;
        in.pointerDown = down;
        in.pointer = at;
        dispatch.readInput();
    }
    glm::vec2 centreOf(const ui::Widget& w) const { return w.rect().centre(); }

    Engine engine;
    ui::PointerDispatch dispatch{engine};
    ui::Button* pedal = nullptr;
    ui::Button* plain = nullptr;
    ui::SteeringWheel* wheel = nullptr;
};

TEST_F(PointerDispatchTest, APedalDraggedOnToTheWheelStaysHeldAndSteers) {
    struct Case {
        const char* what;
        bool fromPedal;
    };
    for (const Case c : {Case{"from the pedal", true}, Case{"from a plain button", false}}) {
        SCOPED_TRACE(c.what);
        ui::Button* start = c.fromPedal ? pedal : plain;
        wheel->steer = 0.f;
        pointer(centreOf(*start), true);
        ASSERT_TRUE(start->held());
        // On to the wheel's right edge: a pedal's drag turns it right, a plain button's does not.
        const ui::Rect r = wheel->rect();
        const glm::vec2 right(r.max.x - 5.f, (r.min.y + r.max.y) * 0.5f);
        pointer(right, true);
        pointer(right + glm::vec2(0, 40), true);
        EXPECT_TRUE(start->held()) << "the button pressed stays held while the pointer is down";
        EXPECT_EQ(wheel->held(), c.fromPedal);
        if (c.fromPedal)
            EXPECT_NE(wheel->steer, 0.f);
        else
            EXPECT_EQ(wheel->steer, 0.f);
        pointer(right, false);
        EXPECT_FALSE(start->held());
        EXPECT_FALSE(wheel->held()) << "letting go lets go of both";
    }
}

}  // namespace
}  // namespace parkade
