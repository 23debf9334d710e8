// The drawn parts of a player car on the real physics: lamps lit by how the car is driven, wheels
// put where the physics has them.
#include <gtest/gtest.h>

#include <array>

#include "game/CarLights.h"
#include "game/CarTuning.h"
#include "game/CarWheels.h"
#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"
#include "platform/physicsscene/PhysicsSystem.h"
#include "platform/physicsscene/RigidBody.h"
#include "platform/physicsscene/VehicleController.h"

namespace parkade {
namespace {

class CarPartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.addSystem(&physics);
        engine.addScene(0, "Lot", [this](Engine& e) {
            SceneObject& ground = e.createObject("Ground");
            ground.localPosition = Vec3(0, -0.5f, 0);
            ground.add<RigidBody>().shape.halfExtents = Vec3(200, 0.5f, 200);
            car = &e.createObject("Car");
            car->localPosition = {0, 1, 0};
            auto& rb = car->add<RigidBody>();
            rb.motion = physics::Motion::Dynamic;
            auto& v = car->add<VehicleController>();
            v.tuning = carTuning(0);
            rb.mass = v.tuning.mass;
            rb.shape.halfExtents = v.tuning.chassisHalfExtents;
            body = &e.createObject("Body", car);
            body->add<Renderer>();
            car->add<CarLights>().body = body;
            std::vector<SceneObject*> wheels;
            for (int i = 0; i < 4; ++i) wheels.push_back(&e.createObject("Wheel", car));
            car->add<CarWheels>().wheels = wheels;
        });
        engine.loadScene(0);
        engine.applyPendingLoad();
        drive({0, 0, 0}, 60);  // settle on the suspension
    }
    void drive(VehicleControls c, int frames) {
        engine.input().driving = c;
        for (int i = 0; i < frames; ++i) engine.runFrame(1.0f / 60.0f);
    }
    const Renderer& lamps() const { return *body->get<Renderer>(); }
    float speed() const { return car->get<VehicleController>()->speedKmh(); }
    SceneObject& wheel(int i) const { return *car->get<CarWheels>()->wheels[i]; }
    // The drawn wheel's axle (its mesh's y) in the car's frame.
    Vec3 axle(int i) const { return wheel(i).localRotation * Vec3(0, 1, 0); }

    Engine engine;
    PhysicsSystem physics{engine};
    SceneObject* car = nullptr;
    SceneObject* body = nullptr;
};

TEST_F(CarPartsTest, TailLampsOnTheBrakeReversingLampsBackingUp) {
    struct Step {
        const char* what;
        VehicleControls controls;
        int frames;
        float brake, reverse;
    } steps[] = {
        {"standing, nothing pressed", {0, 0, 0}, 10, 0, 0},
        {"driving forwards", {0.8f, 0, 0}, 90, 0, 0},
        {"reverse pedal while still rolling forwards", {-0.8f, 0, 0}, 2, 1, 0},
        {"the brake held", {0, 0, 1}, 120, 1, 0},
        {"backing up", {-0.8f, 0, 0}, 90, 0, 1},
    };
    for (const Step& s : steps) {
        drive(s.controls, s.frames);
        EXPECT_EQ(lamps().brakeLight, s.brake) << s.what << " at " << speed() << " km/h";
        EXPECT_EQ(lamps().reverseLight, s.reverse) << s.what << " at " << speed() << " km/h";
    }
    EXPECT_LT(speed(), -1.f) << "the car should be backing up by now";
    car->get<VehicleController>()->setDriverControl(false);
    drive({0, 0, 0}, 1);
    EXPECT_EQ(lamps().brakeLight, 1.f) << "held by the game: the lamps say stopped";
}

TEST_F(CarPartsTest, WheelsSitAtTheCornersSpinWithSpeedAndTheFrontOnesSteer) {
    // Front left, front right, rear left, rear right, in the car's frame.
    for (int i = 0; i < 4; ++i) {
        const Vec3 p = wheel(i).localPosition;
        EXPECT_EQ(p.x > 0, i % 2 == 1) << "wheel " << i;
        EXPECT_EQ(p.z > 0, i < 2) << "wheel " << i;
        EXPECT_LT(p.y, 0.f) << "wheel " << i << " should hang below the chassis centre";
        EXPECT_NEAR(std::abs(axle(i).x), 1.f, 0.02f) << "standing, every axle across the car";
    }
    // Rolling: the spokes turn about the axle (a few frames: a fixed physics step may skip one).
    drive({0.8f, 0, 0}, 60);
    const Vec3 spokeBefore = wheel(2).localRotation * Vec3(1, 0, 0);
    drive({0.8f, 0, 0}, 3);
    const Vec3 spokeAfter = wheel(2).localRotation * Vec3(1, 0, 0);
    EXPECT_GT(glm::length(spokeAfter - spokeBefore), 0.1f)
        << "the rear wheel did not turn at " << speed() << " km/h";
    // Steering: the front axles swing, the rear ones stay across the car.
    drive({0.3f, 1, 0}, 30);
    for (int i = 0; i < 2; ++i) EXPECT_LT(std::abs(axle(i).x), 0.97f) << "front wheel " << i;
    for (int i = 2; i < 4; ++i) EXPECT_GT(std::abs(axle(i).x), 0.98f) << "rear wheel " << i;
}

}  // namespace
}  // namespace parkade
