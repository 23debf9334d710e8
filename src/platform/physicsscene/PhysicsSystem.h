#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/StructureWatch.h"
#include "platform/physics/World.h"

namespace parkade {

class Engine;
class RigidBody;
class VehicleController;

// The physics world of the loaded scene: a fresh world per scene load (the same inputs from a
// fresh level give the same trajectory), bodies for the RigidBodies of active objects only,
// fixed 50 Hz steps on scaled time, and the pair events turned into behaviour callbacks.
class PhysicsSystem : public EngineSystem {
public:
    static constexpr float kStep = 1.0f / 50.0f;  // seconds of scaled game time
    static constexpr int kMaxStepsPerFrame = 5;   // a long frame drops time rather than spiral

    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;

    void sceneUnloading() override;
    void sceneBuilt() override;
    void physics(float scaledDelta) override;
    void objectDestroyed(SceneObject& object) override;

    physics::World& world() { return *world_; }
    std::uint64_t steps() const { return steps_; }
    // How far the frame is into the next step: 0 just after a step, towards 1 just before one.
    float blend() const { return std::clamp(accumulator_ / kStep, 0.f, 1.f); }
    // The object a body belongs to, or null.
    RigidBody* bodyOwner(physics::BodyId id) const;

    // Runs the same dispatch a real pair would: both sides' callbacks (tests, scenario commands).
    void dispatchContact(RigidBody& self, RigidBody& other);
    void dispatchTrigger(RigidBody& volume, RigidBody& entering);

private:
    struct Tracked {
        RigidBody* body;
        VehicleController* vehicle;  // null for plain bodies
        physics::Pose lastPose;
        physics::Pose stepBefore;  // after the step before the last, for the drawn blend
    };
    void syncBodies();
    void pushBeforeStep();
    void pullAfterStep();
    // Each moving body is drawn between its last two step poses, by the share of a step that
    // the accumulator holds: a picture shows where the body was that long before the last step.
    void blendDrawnPoses();
    void dispatch(const std::vector<physics::PairEvent>& events);
    void create(RigidBody& rb);
    void remove(physics::BodyId id);
    void forget();

    Engine& engine_;
    std::unique_ptr<physics::World> world_;
    std::unordered_map<physics::BodyId, Tracked> bodies_;
    std::vector<physics::BodyId> order_;   // creation order, for deterministic iteration
    std::vector<physics::BodyId> moving_;  // the non-static ones, the only ones that can move
    StructureWatch watch_;
    float accumulator_ = 0;
    std::uint64_t steps_ = 0;
};

}  // namespace parkade
