#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Input.h"
#include "platform/physics/World.h"

namespace parkade {

// The driving part of a player car (its object also carries a RigidBody for the chassis). It
// takes the controls of the frame's input: keyboard, gamepad or script, plus the on-screen pedals
// and wheel; the level bot writes `autopilot` instead.
class VehicleController : public Behaviour {
public:
    const char* className() const override { return "VehicleController"; }

    physics::VehicleTuning tuning;

    // The driver-control switch: off, the car ignores every input and holds its brakes.
    bool driverControl() const { return driverControl_; }
    void setDriverControl(bool on) { driverControl_ = on; }
    float speedKmh() const;  // along the car's nose, signed
    // Where the physics has the wheels (world poses, front left first); empty before the car
    // has a body.
    std::vector<physics::WheelPose> wheelPoses() const;
    // Controls in effect this frame (what the physics step will apply).
    VehicleControls controls() const;

    bool autopilotEngaged = false;
    VehicleControls autopilot;

private:
    friend class PhysicsSystem;
    bool driverControl_ = true;
    physics::World* world_ = nullptr;
    physics::BodyId body_ = 0;
};

}  // namespace parkade
