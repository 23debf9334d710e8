#pragma once
#include "platform/core/Behaviour.h"
#include "platform/physics/World.h"

namespace parkade {

// A collider with its body. Static, dynamic or kinematic (moving obstacles); a trigger reports
// entering bodies and has no contact response. The body takes part in the level's physics world
// while its object is active in the hierarchy.
class RigidBody : public Behaviour {
public:
    const char* className() const override { return "RigidBody"; }

    physics::Shape shape;
    physics::Motion motion = physics::Motion::Static;
    float mass = 0;  // kg, dynamic bodies only
    bool trigger = false;
    float friction = 0.8f;

    // The kinematic switch: a kinematic body is held still and ignores forces. Works before the
    // body exists (the value is applied when it is created).
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);

    physics::BodyId body() const { return body_; }

private:
    friend class PhysicsSystem;
    bool kinematic_ = false;
    physics::BodyId body_ = 0;
    physics::World* world_ = nullptr;
};

}  // namespace parkade
