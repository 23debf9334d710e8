/*
 * Keeps a Bullet world behind body ids: an id picks a slot that holds a shape, a rigid body and
 * perhaps a car. A step applies queued kinematic targets, lets the active cars turn input into
 * wheel forces, advances Bullet once and turns the contact manifolds into pair events. Box sweeps
 * and rays try a shortcut over nearby bodies and run Bullet's own query when it declines. The
 * shortcut shares one list with the cars, so bodies that enter, leave or teleport must be reported
 * to it as well as to Bullet.
 */
#include "platform/physics/World.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/physics/BodyShape.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/NearbySolids.h"
#include "platform/physics/PairTracker.h"
#include "platform/physics/PlaneClearance.h"
#include "platform/physics/ShortRay.h"
#include "platform/physics/ShortSweep.h"
#include "platform/physics/SolidRayCallback.h"
#include "platform/physics/Vehicle.h"

namespace parkade::physics {

namespace {

// Vehicle.cpp keeps the same magnitude as a positive constant for spring sag and the suspension
// force limit, so change both together.
constexpr float kGravity = -9.81f;
constexpr float kChassisFriction = 0.4f;  // low, so a car scrapes along a wall instead of sticking
// CCD starts once the chassis moves more than this share of its smallest half size in a step,
// sweeping a sphere of the other share from its centre (small enough to clear the ground).
constexpr float kCcdThresholdShare = 0.5f;
constexpr float kCcdSphereShare = 0.8f;

// Broadphase groups, so that only pairs somebody cares about reach the narrowphase.
enum Group : int {
    kDynamic = 1 << 0,
    kStatic = 1 << 1,
    kKinematic = 1 << 2,
    kStaticTrigger = 1 << 3,
    kMovingTrigger = 1 << 4,
};

// Bullet pairs two bodies only if each one's group is in the other's mask, so the table must stay
// symmetric: kStatic lists kMovingTrigger and the moving trigger lists kStatic. Triggers do not
// pair with triggers, nor static bodies with kinematic ones.
int maskOf(int group) {
    switch (group) {
        case kDynamic:
            return kDynamic | kStatic | kKinematic | kStaticTrigger | kMovingTrigger;
        case kStatic:
            return kDynamic | kMovingTrigger;
        case kKinematic:
            return kDynamic | kStaticTrigger | kMovingTrigger;
        case kStaticTrigger:
            return kDynamic | kKinematic;
        default:
            return kDynamic | kStatic | kKinematic;  // moving trigger
    }
}

// The rigid body points at the shape, so the shape is declared first and destroyed last. The flags
// mirror what Bullet has been told and must change together with it.
struct Body {
    std::unique_ptr<BodyShape> shape;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<Vehicle> vehicle;  // destroyed before rigid
    float mass = 0;                    // kg; 0: cannot become dynamic
    // Kept here because a kinematic body's mass and inertia are zeroed in Bullet; makeDynamic()
    // puts them back.
    btVector3 inertia{0, 0, 0};
    bool trigger = false;
    bool isStatic = false;
    bool kinematic = false;
    bool inWorld = true;
    bool actionInWorld = false;
    // `target` means something only while this is set; clearing it cancels a queued move.
    bool hasTarget = false;
    btTransform target;
    std::uint64_t user = 0;

    // Trigger outranks motion, so a kinematic trigger counts as a moving trigger.
    int group() const {
        if (trigger) return isStatic ? kStaticTrigger : kMovingTrigger;
        if (isStatic) return kStatic;
        return kinematic ? kKinematic : kDynamic;
    }

    // Static bodies stay asleep for good; Bullet never puts an awakened one back.
    void wake() {
        if (!isStatic) rigid->activate(true);
    }
};

// Bullet's default pools hold 4096 contact manifolds and as many pair algorithms, cleared on every
// world a level load builds; a level keeps far fewer alive, and past the pool Bullet allocates.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

}  // namespace

// Member order matters: the world is built from the four objects above it, and the shortcuts from
// `nearby`, which itself needs the broadphase.
struct World::Impl {
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    NearbySolids nearby{broadphase};
    ShortRay shortRay{nearby};
    ShortSweep shortSweep{nearby};
    std::vector<std::unique_ptr<Body>> bodies;  // index id - 1; null once removed
    std::vector<BodyId> vehicles;               // in id order, for a reproducible drive order
    std::vector<BodyId> pendingMoves;
    PairTracker pairs;
    std::vector<PairEvent> events;

    Impl() {
        world.setGravity(btVector3(0, kGravity, 0));
        // Sleeping and static bodies keep their boxes; setPose refreshes a moved one itself.
        world.setForceUpdateAllAabbs(false);
    }

    // `bodies` is declared after `world` and so destroyed before it; unregistering first keeps
    // Bullet from holding pointers to freed bodies.
    ~Impl() {
        for (auto& body : bodies)
            if (body) leaveWorld(*body);
    }

    // Null for kNoBody, an id beyond the last slot or a removed body. Ids count from 1, so id 3
    // reads bodies[2].
    Body* find(BodyId id) const {
        if (id == kNoBody || id > bodies.size()) return nullptr;
        return bodies[id - 1].get();
    }

    BodyId idOf(const btCollisionObject* object) const { return BodyId(object->getUserIndex()); }

    // addRigidBody creates the broadphase proxy, so it comes before `nearby` hears of the body;
    // syncAction reads inWorld, so the flag is set before that call.
    void enterWorld(Body& b) {
        world.addRigidBody(b.rigid.get(), b.group(), maskOf(b.group()));
        nearby.entered(*b.rigid);
        b.inWorld = true;
        syncAction(b);
    }

    // Undoes enterWorld in reverse: the car's action goes first, and `nearby` is told while the
    // body still has its proxy, which removeRigidBody destroys.
    void leaveWorld(Body& b) {
        b.inWorld = false;
        syncAction(b);
        nearby.left(*b.rigid);
        world.removeRigidBody(b.rigid.get());
    }

    // The car's action pushes a dynamic chassis; kinematic it would divide by its zero mass.
    void syncAction(Body& b) {
        if (!b.vehicle) return;
        const bool want = b.inWorld && !b.kinematic;
        // Without this check a repeated call would register the action twice, and Bullet would
        // update the wheels twice per step.
        if (want == b.actionInWorld) return;
        if (want)
            world.addAction(b.vehicle->action());
        else
            world.removeAction(b.vehicle->action());
        b.actionInWorld = want;
    }

    void makeKinematic(Body& b) {
        btRigidBody& r = *b.rigid;
        // Only Bullet's copy is zeroed; b.mass and b.inertia keep the real values for the way
        // back.
        r.setMassProps(0, btVector3(0, 0, 0));
        // setMassProps(0) marks the body static; kinematic bodies must not be.
        r.setCollisionFlags((r.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
        r.updateInertiaTensor();
        b.kinematic = true;
    }

    // Needs b.mass > 0, since a zero mass would make Bullet mark the body static; setKinematic()
    // checks that.
    void makeDynamic(Body& b) {
        btRigidBody& r = *b.rigid;
        r.setCollisionFlags(r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        r.setMassProps(b.mass, b.inertia);
        r.updateInertiaTensor();
        // Bullet hands out gravity when a body is added, and only to dynamic ones; a body that
        // entered as kinematic would float without this.
        r.setGravity(world.getGravity());
        b.kinematic = false;
    }

    void stop(btRigidBody& r) {
        r.setLinearVelocity(btVector3(0, 0, 0));
        r.setAngularVelocity(btVector3(0, 0, 0));
        r.clearForces();
    }

    // Group changes go straight to the proxy: re-adding the body would drop its touching pairs
    // and make them report again although nothing separated.
    void refilter(Body& b) {
        // Outside the world there is no proxy to change; enterWorld passes the current group when
        // the body comes back.
        if (btBroadphaseProxy* proxy = b.rigid->getBroadphaseHandle()) {
            proxy->m_collisionFilterGroup = b.group();
            proxy->m_collisionFilterMask = maskOf(b.group());
        }
    }

    // An id can be queued twice, when setPose() cancels a target and moveKinematic() sets a new
    // one before the step. The first entry applies the target and clears the flag, so the second
    // is skipped, as are removed bodies.
    void applyPendingMoves() {
        for (BodyId id : pendingMoves) {
            Body* b = find(id);
            if (!b || !b->hasTarget) continue;
            // Bullet derives the kinematic velocity from this and the last step's transform.
            b->rigid->setWorldTransform(b->target);
            b->hasTarget = false;
        }
        pendingMoves.clear();
    }

    // Bullet keeps a manifold while two boxes overlap, even with no contact points, so empty ones
    // are passed over. A pair counts as a trigger pair if either side has no contact response.
    void collectPairs() {
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            // Distances are negative where the shapes overlap, so the minimum is the deepest
            // point: 0.01 and -0.003 give -0.003.
            float closest = m->getContactPoint(0).getDistance();
            for (int p = 1; p < m->getNumContacts(); ++p)
                closest = std::min(closest, m->getContactPoint(p).getDistance());
            const bool trigger =
                !m->getBody0()->hasContactResponse() || !m->getBody1()->hasContactResponse();
            pairs.observe(idOf(m->getBody0()), idOf(m->getBody1()), closest, trigger);
        }
        pairs.finish(events);
    }
};

World::World() : impl_(std::make_unique<Impl>()) {}
World::~World() = default;

BodyId World::addBody(const BodyDef& def) {
    // A kinematic body may bring a mass, which is what later lets setKinematic() turn it dynamic;
    // a static body's mass is ignored.
    const bool hasMass = def.motion != Motion::Static && def.mass > 0;
    // Written as a negated "greater than" so that NaN is refused too. It throws before anything
    // has been created.
    if (def.motion == Motion::Dynamic && !(def.mass > 0 && std::isfinite(def.mass)))
        throw std::invalid_argument("physics body: a dynamic body needs a mass > 0 kg, got " +
                                    std::to_string(def.mass));
    auto b = std::make_unique<Body>();
    b->shape = std::make_unique<BodyShape>(def.shape);
    b->mass = hasMass ? def.mass : 0;
    if (hasMass) b->shape->get()->calculateLocalInertia(b->mass, b->inertia);
    b->trigger = def.trigger;
    b->isStatic = def.motion == Motion::Static;
    b->user = def.user;

    const bool dynamic = def.motion == Motion::Dynamic;
    btRigidBody::btRigidBodyConstructionInfo info(dynamic ? b->mass : 0, nullptr, b->shape->get(),
                                                  dynamic ? b->inertia : btVector3(0, 0, 0));
    info.m_startWorldTransform = toBt(Pose{def.position, def.rotation});
    info.m_friction = def.friction;
    info.m_restitution = def.restitution;
    b->rigid = std::make_unique<btRigidBody>(info);

    // Must match the slot push_back fills below, so nothing may be added to `bodies` in between.
    // Removed slots stay, so ids are not reused.
    const BodyId id = BodyId(impl_->bodies.size() + 1);
    b->rigid->setUserIndex(int(id));
    if (def.trigger)
        b->rigid->setCollisionFlags(b->rigid->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Has to happen before the body enters the world: the filter group depends on it, and Bullet
    // would put a body still flagged static to sleep.
    if (def.motion == Motion::Kinematic) impl_->makeKinematic(*b);
    impl_->enterWorld(*b);
    impl_->bodies.push_back(std::move(b));
    return id;
}

void World::removeBody(BodyId id) {
    Body* b = impl_->find(id);
    if (!b) return;
    if (b->inWorld) impl_->leaveWorld(*b);
    impl_->pairs.forget(id);
    // step() dereferences each id in `vehicles` without a null check, so a removed car must not
    // stay listed. A leftover entry in pendingMoves is harmless, as applyPendingMoves() looks for
    // null.
    std::erase(impl_->vehicles, id);
    impl_->bodies[id - 1].reset();
}

void World::setInWorld(BodyId id, bool in) {
    Body* b = impl_->find(id);
    if (!b || b->inWorld == in) return;
    if (in) {
        impl_->enterWorld(*b);
        b->wake();
        return;
    }
    // The body leaves from the pose it was last sent to, and pose() reports that pose at once
    // instead of after a step.
    if (b->hasTarget) {
        b->rigid->setCenterOfMassTransform(b->target);
        b->hasTarget = false;
    }
    impl_->leaveWorld(*b);
    impl_->pairs.forget(id);
}

bool World::inWorld(BodyId id) const {
    const Body* b = impl_->find(id);
    return b && b->inWorld;
}

// Does nothing for bodies without a mass, which includes static ones. Speed is dropped in both
// directions, so a released body starts from rest.
void World::setKinematic(BodyId id, bool kinematic) {
    Body* b = impl_->find(id);
    if (!b || b->kinematic == kinematic || b->mass <= 0) return;
    if (kinematic) {
        impl_->makeKinematic(*b);
        // Bullet works out kinematic velocity from this transform, so lining it up stops the first
        // step from reading an old offset as speed.
        b->rigid->setInterpolationWorldTransform(b->rigid->getWorldTransform());
    } else {
        // Finishes the queued move now; a target left set would teleport the body at the next
        // step, when it is already dynamic.
        if (b->hasTarget) b->rigid->setCenterOfMassTransform(b->target);
        b->hasTarget = false;
        impl_->makeDynamic(*b);
    }
    impl_->stop(*b->rigid);
    b->wake();
    impl_->refilter(*b);
    impl_->syncAction(*b);
}

bool World::isKinematic(BodyId id) const {
    const Body* b = impl_->find(id);
    return b && b->kinematic;
}

// A teleport: it cancels a queued move and all speed, so the jump is not taken for motion.
void World::setPose(BodyId id, const Pose& pose) {
    Body* b = impl_->find(id);
    if (!b) return;
    b->rigid->setCenterOfMassTransform(toBt(pose));
    b->hasTarget = false;
    impl_->stop(*b->rigid);
    if (b->vehicle) b->vehicle->resetWheels();
    // The box and `nearby` need refreshing only for a body in the world; entering it later builds
    // the box from the pose held then.
    if (!b->inWorld) return;
    b->wake();
    impl_->world.updateSingleAabb(b->rigid.get());
    impl_->nearby.moved(*b->rigid);
}

// A target queued by moveKinematic() does not show here until the next step applies it.
Pose World::pose(BodyId id) const {
    const Body* b = impl_->find(id);
    return b ? fromBt(b->rigid->getWorldTransform()) : Pose{};
}

// Moves with a velocity the solver can see: a target 0.1 m away over a 0.02 s step gives 5 m/s. Of
// several calls before a step the last target wins. A body that is not kinematic or not in the
// world is teleported instead.
void World::moveKinematic(BodyId id, const Pose& target) {
    Body* b = impl_->find(id);
    if (!b) return;
    if (!b->kinematic || !b->inWorld) {
        setPose(id, target);
        return;
    }
    if (!b->hasTarget) impl_->pendingMoves.push_back(id);
    b->target = toBt(target);
    b->hasTarget = true;
    b->wake();
}

Vec3 World::linearVelocity(BodyId id) const {
    const Body* b = impl_->find(id);
    return b ? fromBt(b->rigid->getLinearVelocity()) : Vec3(0.f);
}

std::uint64_t World::user(BodyId id) const {
    const Body* b = impl_->find(id);
    return b ? b->user : 0;
}

BodyId World::addVehicle(const VehicleDef& def) {
    // Checked first, so tuning that throws leaves no half-made car in the world.
    Vehicle::validate(def.tuning);
    const VehicleTuning& t = def.tuning;
    BodyDef body;
    body.shape.halfExtents = t.chassisHalfExtents;
    body.motion = Motion::Dynamic;
    body.mass = t.mass;
    body.position = def.position;
    body.rotation = def.rotation;
    body.friction = kChassisFriction;
    body.user = def.user;
    const BodyId id = addBody(body);

    // Stays valid when `bodies` grows, because the slots hold pointers; the car keeps a reference
    // to the rigid body for the same reason.
    Body& b = *impl_->find(id);
    const Vec3& h = t.chassisHalfExtents;
    const float smallest = std::min({h.x, h.y, h.z});
    // With a smallest half size of 0.6 m, CCD starts above 0.3 m of movement per step and sweeps a
    // sphere of 0.48 m radius.
    b.rigid->setCcdMotionThreshold(kCcdThresholdShare * smallest);
    b.rigid->setCcdSweptSphereRadius(kCcdSphereShare * smallest);
    b.vehicle =
        std::make_unique<Vehicle>(impl_->world, *b.rigid, t, impl_->shortRay, impl_->shortSweep);
    // addBody() ran this before there was a car and registered nothing, so it is needed again
    // here.
    impl_->syncAction(b);
    impl_->vehicles.push_back(id);
    return id;
}

void World::setVehicleInput(BodyId id, const VehicleInput& input) {
    if (Body* b = impl_->find(id); b && b->vehicle) b->vehicle->setInput(input);
}

void World::setDriverControl(BodyId id, bool on) {
    if (Body* b = impl_->find(id); b && b->vehicle) {
        b->vehicle->setDriverControl(on);
        // drive() wakes the chassis only for engine force or a steering change, so a sleeping car
        // would miss a change of brake force alone.
        b->rigid->activate();
    }
}

float World::vehicleSpeedKmh(BodyId id) const {
    const Body* b = impl_->find(id);
    return b && b->vehicle ? b->vehicle->speedKmh() : 0.0f;
}

std::vector<WheelPose> World::wheelPoses(BodyId id) const {
    const Body* b = impl_->find(id);
    return b && b->vehicle ? b->vehicle->wheelPoses() : std::vector<WheelPose>{};
}

// The returned list is reused and cleared by the next call, so copy what must last. A zero,
// negative or NaN dt gives an empty list and leaves queued moves waiting.
const std::vector<PairEvent>& World::step(float dt) {
    impl_->events.clear();
    if (!(dt > 0)) return impl_->events;
    impl_->applyPendingMoves();
    for (BodyId id : impl_->vehicles) {
        Body& b = *impl_->find(id);
        // drive() sets the forces the car's action uses inside the Bullet step, so it comes before
        // it. Cars that are kinematic or out of the world have no action and are left alone.
        if (b.actionInWorld) b.vehicle->drive(dt);
    }
    // No substeps and no interpolation: one call is exactly one step of dt.
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->collectPairs();
    return impl_->events;
}

namespace {

// Solids only, and not the ones the caller leaves out (the car itself, the parking target).
class SensorSweep : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SensorSweep(const btTransform& from, const btTransform& to,
                const std::function<bool(BodyId)>& skip, const PlaneClearance* clearance)
        : ClosestConvexResultCallback(from.getOrigin(), to.getOrigin()),
          skip_(skip),
          clearance_(clearance) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!object->hasContactResponse()) return false;
        if (clearance_ && clearance_->clearOf(*object)) return false;
        // An empty `skip` leaves nothing out; calling it would throw, hence the test first.
        return !skip_ || !skip_(BodyId(object->getUserIndex()));
    }

private:
    // Held by reference, so the function must outlive the sweep.
    const std::function<bool(BodyId)>& skip_;
    const PlaneClearance* clearance_;
};

}  // namespace

std::optional<World::SweepHit> World::sweepBox(const Pose& start, const Vec3& halfExtents,
                                               const Vec3& end,
                                               const std::function<bool(BodyId)>& skip) const {
    btBoxShape box(toBt(halfExtents));
    const btTransform from = toBt(start);
    // The end keeps the start's rotation, which SweptBoxGap needs before it can rule any body out.
    btTransform to = from;
    to.setOrigin(toBt(end));
    const PlaneClearance clearance(box, from, to);
    SensorSweep sweep(from, to, skip, plainQueries ? nullptr : &clearance);
    // A declined cast leaves `sweep` untouched, so Bullet's query can start from the same
    // callback.
    if (plainQueries || !impl_->shortSweep.cast(box, from, to, sweep))
        impl_->world.convexSweepTest(&box, from, to, sweep);
    if (!sweep.hasHit()) return std::nullopt;
    // The fraction runs from start to end: 0.25 on a 4 m sweep means the box met something after 1
    // m.
    return SweepHit{BodyId(sweep.m_hitCollisionObject->getUserIndex()),
                    static_cast<float>(sweep.m_closestHitFraction)};
}

std::optional<World::RayHit> World::raycast(const Vec3& from, const Vec3& to) const {
    const btVector3 a = toBt(from), b = toBt(to);
    // Nothing is ignored here, whereas the wheel rays leave out their own chassis.
    SolidRayCallback ray(a, b);
    if (plainQueries || !impl_->shortRay.cast(a, b, ray)) impl_->world.rayTest(a, b, ray);
    if (!ray.hasHit()) return std::nullopt;
    return RayHit{impl_->idOf(ray.m_collisionObject), fromBt(ray.m_hitPointWorld),
                  fromBt(ray.m_hitNormalWorld.normalized()), ray.m_closestHitFraction};
}

}  // namespace parkade::physics
