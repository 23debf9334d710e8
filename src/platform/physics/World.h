#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace parkade::physics {

// One level's rigid bodies and cars. Single-threaded: every call, step() included, comes from the
// thread that owns the world, and two worlds must not step at once on different threads (Bullet's
// cars share one static ground body). Given the same calls in the same order, a fresh world hands
// out the same ids and produces bit-identical poses.
//
// Ids count up from 1 and are never reused. Calls with an unknown or removed id do nothing and
// queries on one return defaults, so an owner may drop its body before its last callback runs.
class World {
public:
    World();  // gravity -9.81 m/s^2 on y
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Throws std::invalid_argument for a shape or mass the simulation cannot use.
    BodyId addBody(const BodyDef& def);
    void removeBody(BodyId id);

    // Out of the world: no simulation, no events, invisible to rays. Velocity is kept for the
    // return; pairs it was in report again once it is back and touching.
    void setInWorld(BodyId id, bool in);
    bool inWorld(BodyId id) const;

    // Only bodies with a mass switch. On: held still, velocity zeroed. Off: dynamic again, at rest
    // where it is. Pairs that were touching across the switch do not report again.
    void setKinematic(BodyId id, bool kinematic);
    bool isKinematic(BodyId id) const;

    // Teleport. Clears linear and angular velocity and any pending moveKinematic target.
    void setPose(BodyId id, const Pose& pose);
    Pose pose(BodyId id) const;  // as of the last step (or the last setPose)

    // Kinematic bodies arrive at target during the next step, moving at the speed that takes and
    // pushing what they meet. Any other body is teleported as by setPose.
    void moveKinematic(BodyId id, const Pose& target);
    Vec3 linearVelocity(BodyId id) const;
    std::uint64_t user(BodyId id) const;

    // A raycast car; the id is its chassis body, so every body call above works on it. Only the
    // chassis box collides and reports pairs; the wheels are rays that pass through triggers.
    // Throws std::invalid_argument naming the tuning field that cannot build a car.
    BodyId addVehicle(const VehicleDef& def);
    void setVehicleInput(BodyId id, const VehicleInput& input);  // held until changed
    // Off: input is ignored, steering recentres and the brakes bring the car to a stop.
    void setDriverControl(BodyId id, bool on);
    float vehicleSpeedKmh(BodyId id) const;  // along the car's +z, signed
    std::vector<WheelPose> wheelPoses(
        BodyId id) const;  // front left, front right, rear left, rear right

    // One fixed step (1/50 s from the engine). Returns the pairs that began touching in it: two
    // non-trigger bodies give two events, one per side as `self`; a body entering a trigger gives
    // two events with trigger = true. A pair reports again only after it separated. Trigger-
    // trigger, static-static and static-kinematic pairs report nothing. The list stays valid until
    // the next step.
    const std::vector<PairEvent>& step(float dt);

    struct RayHit {
        BodyId body;
        Vec3 point;
        Vec3 normal;
        float fraction;  // 0 at from, 1 at to
    };
    // Nearest solid body along the segment; triggers and out-of-world bodies are not hit.
    std::optional<RayHit> raycast(const Vec3& from, const Vec3& to) const;

    // A box of `halfExtents` at `start` moved without turning to `end`: the first solid body it
    // meets, leaving out triggers, out-of-world bodies and those `skip` names. A body it
    // already overlaps at the start is not met: start it clear.
    struct SweepHit {
        BodyId body;
        float fraction;  // 0 at start, 1 at end
    };
    std::optional<SweepHit> sweepBox(const Pose& start, const Vec3& halfExtents, const Vec3& end,
                                     const std::function<bool(BodyId)>& skip) const;

    // Benchmarks only: true answers rays and sweeps without the shortcuts that skip work which
    // cannot change their answer, to measure the shortcuts against.
    static inline bool plainQueries = false;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace parkade::physics
