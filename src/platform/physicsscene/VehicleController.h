#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Input.h"
#include "platform/physics/World.h"

namespace parkade {

class PhysicsSystem;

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
    // Parking sensors: metres from the front (or rear) bumper to the nearest solid within
    // `range`, swept as a slice of the chassis box straight ahead (or back) through the physics
    // world as of the last step. Triggers and bodies tagged with one of `ignoreTags` are not
    // seen; nullopt when nothing is in range or the car has no body.
    std::optional<float> clearance(bool front, float range,
                                   const std::vector<std::string>& ignoreTags) const;

    bool autopilotEngaged = false;
    VehicleControls autopilot;

private:
    friend class PhysicsSystem;
    bool driverControl_ = true;
    physics::World* world_ = nullptr;
    const PhysicsSystem* system_ = nullptr;
    physics::BodyId body_ = 0;
};

}  // namespace parkade
