#include "platform/physicsscene/PhysicsSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physicsscene/RigidBody.h"
#include "platform/physicsscene/VehicleController.h"

namespace parkade {

namespace {

bool samePose(const physics::Pose& a, const Vec3& p, const Quat& q) {
    return a.position == p && a.rotation == q;
}

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine)
    : engine_(engine), world_(std::make_unique<physics::World>()) {}

PhysicsSystem::~PhysicsSystem() {
    forget();
}

void PhysicsSystem::forget() {
    for (auto& [id, t] : bodies_) {
        t.body->world_ = nullptr;
        t.body->body_ = physics::kNoBody;
        if (auto* v = t.body->object().get<VehicleController>()) {
            v->world_ = nullptr;
            v->system_ = nullptr;
            v->body_ = physics::kNoBody;
        }
    }
    bodies_.clear();
    order_.clear();
    moving_.clear();
}

void PhysicsSystem::sceneUnloading() {
    forget();
    world_ = std::make_unique<physics::World>();
    accumulator_ = 0;
    watch_.reset();
}

void PhysicsSystem::sceneBuilt() {
    syncBodies();
}

RigidBody* PhysicsSystem::bodyOwner(physics::BodyId id) const {
    auto it = bodies_.find(id);
    return it == bodies_.end() ? nullptr : it->second.body;
}

void PhysicsSystem::create(RigidBody& rb) {
    SceneObject& o = rb.object();
    physics::BodyId id;
    if (auto* vehicle = o.get<VehicleController>()) {
        physics::VehicleDef def;
        def.tuning = vehicle->tuning;
        def.position = o.position();
        def.rotation = o.rotation();
        def.user = o.id();
        id = world_->addVehicle(def);
        vehicle->world_ = world_.get();
        vehicle->system_ = this;
        vehicle->body_ = id;
        world_->setDriverControl(id, vehicle->driverControl());
    } else {
        physics::BodyDef def;
        def.shape = rb.shape;
        def.motion = rb.motion;
        def.mass = rb.mass;
        def.position = o.position();
        def.rotation = o.rotation();
        def.trigger = rb.trigger;
        def.friction = rb.friction;
        def.user = o.id();
        id = world_->addBody(def);
    }
    rb.world_ = world_.get();
    rb.body_ = id;
    if (rb.kinematic_) world_->setKinematic(id, true);
    auto* vehicle = o.get<VehicleController>();
    const physics::Pose pose = world_->pose(id);
    bodies_[id] = {&rb, vehicle, pose, pose};
    order_.push_back(id);
    if (rb.motion != physics::Motion::Static || vehicle) moving_.push_back(id);
}

void PhysicsSystem::remove(physics::BodyId id) {
    world_->removeBody(id);
    bodies_.erase(id);
    std::erase(order_, id);
    std::erase(moving_, id);
}

void PhysicsSystem::objectDestroyed(SceneObject& object) {
    for (auto& b : object.behaviours())
        if (auto* rb = dynamic_cast<RigidBody*>(b.get()))
            if (rb->world_ == world_.get() && rb->body_ != physics::kNoBody) remove(rb->body_);
}

void PhysicsSystem::syncBodies() {
    // Work in proportion to what is or was active, never to the whole scene: the level scene
    // holds 18 000 objects, almost all in layouts that never run.
    if (!watch_.changed(engine_)) return;
    for (physics::BodyId id : order_) {
        const SceneObject& o = bodies_[id].body->object();
        const bool active = !o.destroyed() && o.activeInHierarchy();
        if (!active && world_->inWorld(id)) world_->setInWorld(id, false);
    }
    for (SceneObject* o : engine_.activeObjects())
        for (auto& b : o->behaviours()) {
            auto* rb = dynamic_cast<RigidBody*>(b.get());
            if (!rb) continue;
            if (rb->body_ == physics::kNoBody)
                create(*rb);
            else if (!world_->inWorld(rb->body_))
                world_->setInWorld(rb->body_, true);
        }
}

void PhysicsSystem::pushBeforeStep() {
    // Static bodies never move, so only the others are looked at: a level has hundreds of
    // static ones and a handful that move.
    for (physics::BodyId id : moving_) {
        Tracked& t = bodies_.find(id)->second;
        if (!world_->inWorld(id)) continue;
        SceneObject& o = t.body->object();
        const Vec3 p = o.position();
        const Quat q = o.rotation();
        // Game code moved the object (placing a car on its mark, a moving obstacle's path).
        if (!samePose(t.lastPose, p, q)) {
            if (t.body->motion == physics::Motion::Kinematic)
                world_->moveKinematic(id, {p, q});
            else
                world_->setPose(id, {p, q});
            // Put somewhere new, it is drawn there rather than swept across the lot.
            t.lastPose = t.stepBefore = {p, q};
        }
        if (VehicleController* v = t.vehicle) {
            const VehicleControls c = v->controls();
            world_->setDriverControl(id, v->driverControl());
            world_->setVehicleInput(id, {c.throttle, c.steer, c.brake});
        }
    }
}

void PhysicsSystem::pullAfterStep() {
    for (physics::BodyId id : moving_) {
        Tracked& t = bodies_.find(id)->second;
        if (!world_->inWorld(id)) continue;
        const physics::Pose pose = world_->pose(id);
        SceneObject& o = t.body->object();
        o.setPosition(pose.position);
        o.setRotation(pose.rotation);
        t.stepBefore = t.lastPose;
        // Read back what the object now holds, so float round trips through a parent don't
        // look like a teleport next step.
        t.lastPose = {o.position(), o.rotation()};
    }
}

void PhysicsSystem::blendDrawnPoses() {
    const float alpha = blend();
    for (physics::BodyId id : moving_) {
        Tracked& t = bodies_.find(id)->second;
        if (!world_->inWorld(id) || t.body->motion == physics::Motion::Kinematic) continue;
        const physics::Pose& a = t.stepBefore;
        const physics::Pose& b = t.lastPose;
        if (samePose(a, b.position, b.rotation)) continue;
        t.body->object().setDrawnPose(glm::mix(a.position, b.position, alpha),
                                      glm::slerp(a.rotation, b.rotation, alpha));
    }
}

void PhysicsSystem::dispatchContact(RigidBody& self, RigidBody& other) {
    SceneObject& s = self.object();
    SceneObject& o = other.object();
    const Contact contact{&o, o.tag};
    for (auto& b : s.behaviours())
        if (b->created() && s.activeInHierarchy() && !s.destroyed()) b->onContactBegin(contact);
}

void PhysicsSystem::dispatchTrigger(RigidBody& volume, RigidBody& entering) {
    SceneObject& v = volume.object();
    SceneObject& e = entering.object();
    // Both sides hear it: the volume (a checkpoint) and the body that entered (the car).
    for (auto& b : v.behaviours())
        if (b->created() && v.activeInHierarchy() && !v.destroyed()) b->onTriggerEnter(e);
    for (auto& b : e.behaviours())
        if (b->created() && e.activeInHierarchy() && !e.destroyed()) b->onTriggerEnter(v);
}

void PhysicsSystem::dispatch(const std::vector<physics::PairEvent>& events) {
    // Copy: a callback may add or remove bodies, which the world's list must survive.
    const std::vector<physics::PairEvent> copy = events;
    for (const physics::PairEvent& e : copy) {
        RigidBody* self = bodyOwner(e.self);
        RigidBody* other = bodyOwner(e.other);
        if (!self || !other) continue;
        SceneObject& s = self->object();
        if (s.destroyed() || other->object().destroyed()) continue;
        if (e.trigger) {
            // The world reports a trigger pair once per side; each side hears only its own
            // event here, so both callbacks still run once.
            for (auto& b : s.behaviours())
                if (b->created() && s.activeInHierarchy()) b->onTriggerEnter(other->object());
        } else {
            const Contact contact{&other->object(), other->object().tag};
            for (auto& b : s.behaviours())
                if (b->created() && s.activeInHierarchy()) b->onContactBegin(contact);
        }
    }
}

void PhysicsSystem::physics(float scaledDelta) {
    accumulator_ += scaledDelta;
    int steps = 0;
    while (accumulator_ >= kStep && steps < kMaxStepsPerFrame) {
        syncBodies();
        pushBeforeStep();
        const auto& events = world_->step(kStep);
        ++steps_;
        pullAfterStep();
        dispatch(events);
        accumulator_ -= kStep;
        ++steps;
    }
    if (steps == kMaxStepsPerFrame) accumulator_ = std::min(accumulator_, kStep);
    blendDrawnPoses();
}

}  // namespace parkade
