// What the window draws of a car driving straight: physics steps at 50 Hz whatever the screen's
// rate, and each picture must still move the car and the camera on, by the same amount every
// frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Application.h"
#include "platform/core/Engine.h"
#include "platform/physicsscene/VehicleController.h"
#include "support/HeadlessLevel.h"

namespace parkade {
namespace {

struct Drawn {
    std::vector<float> car;     // drawn distance moved per frame
    std::vector<float> camera;  // drawn eye's distance moved per frame
};

// Level 1 is a straight lane facing +z: full throttle for a second, then a coast, which is as
// near constant speed as the car gets, measured over `seconds` at `hz` frames a second.
Drawn driveStraight(double hz, double seconds) {
    test::HeadlessLevel level(1);
    Engine& e = level.engine();
    SceneObject* car = nullptr;
    for (VehicleController* v : e.findAllByClass<VehicleController>())
        if (v->object().activeInHierarchy()) car = &v->object();
    SceneObject* camera = e.findObject("camera1");
    EXPECT_TRUE(car && camera);
    if (!car || !camera) return {};
    auto* vehicle = car->get<VehicleController>();
    vehicle->autopilotEngaged = true;
    const float dt = static_cast<float>(1.0 / hz);
    vehicle->autopilot = {1.f, 0.f, 0.f};
    for (double t = 0; t < 1.0; t += dt) level.app().runFrame(dt);
    vehicle->autopilot = {0.f, 0.f, 0.f};
    for (double t = 0; t < 0.2; t += dt) level.app().runFrame(dt);

    Drawn out;
    Vec3 carWas = car->drawnPosition(), eyeWas = camera->drawnPosition();
    for (double t = 0; t < seconds; t += dt) {
        level.app().runFrame(dt);
        out.car.push_back(glm::length(car->drawnPosition() - carWas));
        out.camera.push_back(glm::length(camera->drawnPosition() - eyeWas));
        carWas = car->drawnPosition();
        eyeWas = camera->drawnPosition();
    }
    return out;
}

// Every frame moves, and no frame's step differs from the one before by more than 10 %: the
// coast slows the car by far less than that between two frames.
void expectEven(const std::vector<float>& moves, const char* what) {
    ASSERT_GT(moves.size(), 10u);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EXPECT_GT(moves[i], 1e-4f) << what << " stood still in frame " << i;
        if (i == 0) continue;
        const float ratio = moves[i] / std::max(moves[i - 1], 1e-6f);
        EXPECT_NEAR(ratio, 1.f, 0.1f) << what << " frame " << i << ": " << moves[i - 1] << " m then "
                                      << moves[i] << " m";
    }
}

TEST(DrawnMotion, EveryFrameMovesTheCarAndTheCameraEvenlyAtEveryRate) {
    for (const double hz : {30.0, 60.0, 75.0, 120.0, 144.0}) {
        SCOPED_TRACE(hz);
        const Drawn d = driveStraight(hz, 0.5);
        expectEven(d.car, "car");
        expectEven(d.camera, "camera");
    }
}

// The blend changes only what is drawn: the car itself stands where the last step put it, so
// between two steps it does not move at all.
TEST(DrawnMotion, TheCarItselfMovesOnlyWhenPhysicsSteps) {
    test::HeadlessLevel level(1);
    Engine& e = level.engine();
    VehicleController* vehicle = nullptr;
    for (VehicleController* v : e.findAllByClass<VehicleController>())
        if (v->object().activeInHierarchy()) vehicle = v;
    ASSERT_TRUE(vehicle);
    vehicle->autopilotEngaged = true;
    vehicle->autopilot = {1.f, 0.f, 0.f};
    const float dt = 1.f / 144.f;
    for (int i = 0; i < 144; ++i) level.app().runFrame(dt);
    int still = 0, blended = 0;
    for (int i = 0; i < 144; ++i) {
        const Vec3 was = vehicle->object().position();
        level.app().runFrame(dt);
        const Vec3 now = vehicle->object().position();
        if (now == was) ++still;
        if (vehicle->object().drawnPosition() != now) ++blended;
    }
    // 50 steps a second over 144 frames: about 94 frames without a step.
    EXPECT_NEAR(still, 94, 2);
    EXPECT_GT(blended, 100);
}

}  // namespace
}  // namespace parkade
