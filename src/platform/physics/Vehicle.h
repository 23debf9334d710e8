#pragma once
// Internal: the raycast car on top of a chassis body the World owns.
#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/VehicleRaycaster.h"

class btActionInterface;
class btCollisionWorld;
class btRaycastVehicle;
class btRigidBody;

namespace parkade::physics {

class ShortSweep;

// Turns driver input into Bullet's per-wheel engine, brake and steering values. drive() runs
// before each step; Bullet then updates the wheels as an action inside the step. The chassis must
// outlive the vehicle.
//
// Bullet's CCD sweeps a sphere from the chassis centre, which keeps the centre on the near side of
// a wall but lets a 2 m bonnet sink a whole step (33 cm at 60 km/h) into it. drive() therefore
// also sweeps the box itself and trims the approach speed so the box arrives at the wall face.
class Vehicle {
public:
    // Throws std::invalid_argument for tuning the car cannot be built from.
    static void validate(const VehicleTuning& tuning);

    Vehicle(const btCollisionWorld& world, btRigidBody& chassis, const VehicleTuning& tuning,
            ShortRay& shortRay, ShortSweep& shortSweep);
    ~Vehicle();
    Vehicle(const Vehicle&) = delete;
    Vehicle& operator=(const Vehicle&) = delete;

    btActionInterface* action();
    void setInput(const VehicleInput& input);
    void setDriverControl(bool on) { driverControl_ = on; }
    void drive(float dt);
    // After a teleport: wheels hang at rest length and stop spinning.
    void resetWheels();

    float speedKmh() const;
    std::vector<WheelPose> wheelPoses() const;

private:
    struct Command {
        float engine = 0;  // N over the driven wheels
        float brake = 0;   // N over all wheels
    };
    Command command(float speedKmh) const;
    float steerTarget(float speedKmh) const;
    void easeSteering(float target, float dt);
    void apply(const Command& c, float dt);
    void stopShortOfWalls(float dt);

    VehicleTuning tuning_;
    const btCollisionWorld& world_;
    btRigidBody& chassis_;
    ShortSweep& shortSweep_;
    VehicleRaycaster raycaster_;
    std::unique_ptr<btRaycastVehicle> car_;
    VehicleInput input_;
    bool driverControl_ = true;
    float steer_ = 0;  // rad, front wheels
};

}  // namespace parkade::physics
