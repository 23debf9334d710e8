// The level's driving controls: the steering keys reach the car ramped, and the wheel on screen
// is drawn at whatever steering the car applies, from the keys, a pad or the wheel itself.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physicsscene/DrivingControls.h"
#include "platform/physicsscene/VehicleController.h"
#include "platform/ui/Widget.h"

namespace parkade {
namespace {

class DrivingControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.addScene(0, "Test", [this](Engine& e) {
            wheel = &e.createObject("Wheel").add<ui::SteeringWheel>();
            SceneObject& car = e.createObject("Car");
            vehicle = &car.add<VehicleController>();
            auto& driving = e.createObject("DrivingControls").add<DrivingControls>();
            driving.wheel = &wheel->object();
            driving.cars = {&car};
        });
        engine.loadScene(0);
        engine.applyPendingLoad();
    }
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 1.f / 60.f) engine.runFrame(1.f / 60.f);
    }

    Engine engine;
    ui::SteeringWheel* wheel = nullptr;
    VehicleController* vehicle = nullptr;
};

TEST_F(DrivingControlsTest, SteeringKeysRampAndTheWheelShowsWhatTheCarApplies) {
    const struct {
        const char* key;
        float sign;
    } keys[] = {{"right", 1.f}, {"d", 1.f}, {"left", -1.f}, {"a", -1.f}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        engine.input().keysDown = {k.key};
        run(0.15f);
        EXPECT_NEAR(vehicle->controls().steer, 0.5f * k.sign, 0.05f) << "half way, not full lock";
        EXPECT_NEAR(wheel->shown, vehicle->controls().steer, 0.05f);
        run(0.25f);
        EXPECT_NEAR(vehicle->controls().steer, k.sign, 1e-5f);
        engine.input().keysDown.clear();
        run(0.4f);
        EXPECT_NEAR(vehicle->controls().steer, 0.f, 1e-5f);
        EXPECT_NEAR(wheel->shown, 0.f, 1e-5f);
    }
}

// The player's own steering key steers, through the same ramp; the usual one it replaced does not.
TEST_F(DrivingControlsTest, RemappedSteeringKeysSteerAndTheReplacedOnesNoLonger) {
    engine.platform().drivingKeys.right = {"l"};
    engine.input().keysDown = {"l"};
    run(0.5f);
    EXPECT_NEAR(vehicle->controls().steer, 1.f, 1e-5f);
    engine.input().keysDown = {"d"};
    run(0.5f);
    EXPECT_NEAR(vehicle->controls().steer, 0.f, 1e-5f);
    engine.input().keysDown = {"a"};
    run(0.5f);
    EXPECT_NEAR(vehicle->controls().steer, -1.f, 1e-5f) << "left keeps its usual keys";
}

TEST_F(DrivingControlsTest, TheWheelShowsAPadsOrTheBotsSteeringToo) {
    engine.input().driving.steer = -0.7f;  // a pad's stick
    run(0.05f);
    EXPECT_NEAR(wheel->shown, -0.7f, 1e-5f);
    EXPECT_EQ(wheel->steer, 0.f) << "the wheel's own input is untouched";
    engine.input().driving.steer = 0.f;
    vehicle->autopilotEngaged = true;
    vehicle->autopilot = {0.5f, 0.4f, 0.f};
    run(0.05f);
    EXPECT_NEAR(wheel->shown, 0.4f, 1e-5f);
}

}  // namespace
}  // namespace parkade
