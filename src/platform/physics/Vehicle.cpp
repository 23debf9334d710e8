#include "platform/physics/Vehicle.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/ShortSweep.h"
#include "platform/physics/WallSweepCallback.h"
#include "platform/physics/World.h"

namespace parkade::physics {

namespace {

constexpr float kGravity = 9.81f;  // m/s^2, matches the world
constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.0f;
constexpr float kMsToKmh = 3.6f;
constexpr float kPedalDeadzone = 0.02f;     // stick noise must not creep the car
constexpr float kRollingKmh = 0.5f;         // slower than this counts as stopped for reversing
constexpr float kHoldBelowKmh = 1.5f;       // no throttle and slower: the parking hold takes over
constexpr float kHoldShare = 0.35f;         // of brakeForce; holds the hatch on a 30% ramp
constexpr float kCoastDecel = 0.8f;         // m/s^2 of rolling drag with no throttle
constexpr float kReleaseShare = 0.3f;       // of brakeForce, driver not in control
constexpr float kOverspeedShare = 0.2f;     // of brakeForce, downhill past the top speed
constexpr float kCapBand = 0.08f;           // of the top speed: drive fades out below the target
constexpr float kMaxSuspensionLoad = 1.5f;  // per wheel, in car weights
constexpr float kSweepFromStep = 0.05f;     // m per step (9 km/h at 50 Hz); slower, contacts cope
constexpr float kWallSkin = 0.01f;          // m a swept box may sink into a wall

void require(bool ok, const char* key, float value, const char* rule) {
    if (ok) return;
    throw std::invalid_argument(std::string("vehicle tuning: ") + key + " must be " + rule +
                                ", got " + std::to_string(value));
}

bool inRange(float v, float lo, float hi) {
    return v >= lo && v <= hi;
}

btRaycastVehicle::btVehicleTuning bulletTuning(const VehicleTuning& t) {
    // Bullet's suspension forces are per kg of car, so critical damping is 2*sqrt(k) per wheel
    // against a quarter of the mass: c = zeta * sqrt(k).
    const float root = std::sqrt(t.suspensionStiffness);
    btRaycastVehicle::btVehicleTuning b;
    b.m_suspensionStiffness = t.suspensionStiffness;
    b.m_suspensionCompression = t.suspensionCompressionDamping * root;
    b.m_suspensionDamping = t.suspensionDamping * root;
    b.m_maxSuspensionTravelCm = t.suspensionTravel * 100.0f;
    b.m_frictionSlip = t.grip;
    b.m_maxSuspensionForce = kMaxSuspensionLoad * t.mass * kGravity;
    return b;
}

// Hard point height in the chassis frame that leaves groundClearance under the box once the
// springs carry their quarter of the weight.
float connectionHeight(const VehicleTuning& t) {
    const float sag = kGravity / (4.0f * t.suspensionStiffness);
    return -t.chassisHalfExtents.y - t.groundClearance + t.wheelRadius + t.suspensionRestLength -
           sag;
}

}  // namespace

void Vehicle::validate(const VehicleTuning& t) {
    require(t.mass > 0, "mass", t.mass, "> 0 kg");
    const Vec3& h = t.chassisHalfExtents;
    require(h.x > 0 && h.y > 0 && h.z > 0, "chassisHalfExtents", std::min({h.x, h.y, h.z}),
            "> 0 m");
    require(t.groundClearance >= 0, "groundClearance", t.groundClearance, ">= 0 m");
    require(t.wheelRadius > 0, "wheelRadius", t.wheelRadius, "> 0 m");
    require(t.wheelWidth > 0, "wheelWidth", t.wheelWidth, "> 0 m");
    require(t.wheelBase > 0, "wheelBase", t.wheelBase, "> 0 m");
    require(t.track > 0, "track", t.track, "> 0 m");
    require(t.suspensionRestLength > 0, "suspensionRestLength", t.suspensionRestLength, "> 0 m");
    require(inRange(t.suspensionTravel, 0.001f, t.suspensionRestLength), "suspensionTravel",
            t.suspensionTravel, "between 1 mm and the rest length");
    require(t.suspensionStiffness > 0, "suspensionStiffness", t.suspensionStiffness, "> 0");
    require(t.suspensionDamping >= 0, "suspensionDamping", t.suspensionDamping, ">= 0");
    require(t.suspensionCompressionDamping >= 0, "suspensionCompressionDamping",
            t.suspensionCompressionDamping, ">= 0");
    require(t.grip > 0, "grip", t.grip, "> 0");
    require(inRange(t.rollInfluence, 0, 1), "rollInfluence", t.rollInfluence, "within 0..1");
    require(inRange(t.maxSteerDeg, 0, 80), "maxSteerDeg", t.maxSteerDeg, "within 0..80 deg");
    require(inRange(t.highSpeedSteerShare, 0, 1), "highSpeedSteerShare", t.highSpeedSteerShare,
            "within 0..1");
    require(t.steerRateDeg > 0, "steerRateDeg", t.steerRateDeg, "> 0 deg/s");
    require(t.engineForce > 0, "engineForce", t.engineForce, "> 0 N");
    require(t.brakeForce > 0, "brakeForce", t.brakeForce, "> 0 N");
    require(t.topSpeedKmh > 0, "topSpeedKmh", t.topSpeedKmh, "> 0 km/h");
    require(t.reverseTopSpeedKmh > 0, "reverseTopSpeedKmh", t.reverseTopSpeedKmh, "> 0 km/h");
}

Vehicle::Vehicle(const btCollisionWorld& world, btRigidBody& chassis, const VehicleTuning& tuning,
                 ShortRay& shortRay, ShortSweep& shortSweep)
    : tuning_(tuning),
      world_(world),
      chassis_(chassis),
      shortSweep_(shortSweep),
      raycaster_(world, chassis, shortRay) {
    const btRaycastVehicle::btVehicleTuning b = bulletTuning(tuning);
    car_ = std::make_unique<btRaycastVehicle>(b, &chassis_, &raycaster_);
    car_->setCoordinateSystem(0, 1, 2);
    // Axle -x makes Bullet's drive direction (normal x axle) the car's +z.
    const btVector3 down(0, -1, 0), axle(-1, 0, 0);
    const float y = connectionHeight(tuning);
    for (const bool front : {true, false}) {
        for (const float side : {-1.0f, 1.0f}) {
            const btVector3 hardPoint(side * 0.5f * tuning.track, y,
                                      (front ? 0.5f : -0.5f) * tuning.wheelBase);
            btWheelInfo& wheel = car_->addWheel(hardPoint, down, axle, tuning.suspensionRestLength,
                                                tuning.wheelRadius, b, front);
            wheel.m_rollInfluence = tuning.rollInfluence;
        }
    }
    car_->resetSuspension();
}

Vehicle::~Vehicle() = default;

btActionInterface* Vehicle::action() {
    return car_.get();
}

void Vehicle::setInput(const VehicleInput& input) {
    // A NaN from a broken input path would poison the chassis for good; treat it as released.
    auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    input_ = {finite(input.throttle), finite(input.steer), finite(input.brake)};
}

void Vehicle::drive(float dt) {
    const float speed = speedKmh();
    const Command c =
        driverControl_ ? command(speed) : Command{0, kReleaseShare * tuning_.brakeForce};
    const float target = driverControl_ ? steerTarget(speed) : 0.0f;
    const bool steering = target != steer_;
    easeSteering(target, dt);
    apply(c, dt);
    stopShortOfWalls(dt);
    // A crawling car is under Bullet's sleep threshold; input must keep it awake.
    if (c.engine != 0 || steering) chassis_.activate();
}

Vehicle::Command Vehicle::command(float speedKmh) const {
    float throttle = std::clamp(input_.throttle, -1.0f, 1.0f);
    if (std::fabs(throttle) < kPedalDeadzone) throttle = 0;
    const float pedal = input_.brake < kPedalDeadzone ? 0.0f : std::min(input_.brake, 1.0f);
    // Throttle against the roll brakes first, so one stick parks forwards and backwards.
    float against = 0;
    if (throttle > 0 && speedKmh < -kRollingKmh) against = throttle;
    if (throttle < 0 && speedKmh > kRollingKmh) against = -throttle;

    Command c;
    c.brake = std::max(pedal, against) * tuning_.brakeForce;
    if (c.brake > 0) return c;  // Bullet ignores the brake on a wheel that has drive
    if (throttle != 0) {
        // Part throttle holds part of the top speed: a steady crawl for parking, not a slow
        // build-up to full speed.
        const float top = throttle > 0 ? tuning_.topSpeedKmh : tuning_.reverseTopSpeedKmh;
        const float target = std::fabs(throttle) * top;
        const float along = throttle > 0 ? speedKmh : -speedKmh;
        if (along > target) {
            c.brake = along > top * (1 + kCapBand) ? kOverspeedShare * tuning_.brakeForce
                                                   : kCoastDecel * tuning_.mass;
            return c;
        }
        const float share = std::min((target - along) / (kCapBand * top), 1.0f);
        c.engine = std::copysign(share * tuning_.engineForce, throttle);
        return c;
    }
    c.brake = std::fabs(speedKmh) < kHoldBelowKmh ? kHoldShare * tuning_.brakeForce
                                                  : kCoastDecel * tuning_.mass;
    return c;
}

float Vehicle::steerTarget(float speedKmh) const {
    // Full lock for parking, less of it as the car speeds up so it cannot trip over its wheels.
    const float pace = std::clamp(std::fabs(speedKmh) / tuning_.topSpeedKmh, 0.0f, 1.0f);
    const float share = 1.0f + (tuning_.highSpeedSteerShare - 1.0f) * pace;
    return std::clamp(input_.steer, -1.0f, 1.0f) * tuning_.maxSteerDeg * kDeg * share;
}

void Vehicle::easeSteering(float target, float dt) {
    const float step = tuning_.steerRateDeg * kDeg * dt;
    steer_ =
        std::fabs(target - steer_) <= step ? target : steer_ + std::copysign(step, target - steer_);
}

void Vehicle::apply(const Command& c, float dt) {
    const float brakeImpulse = 0.25f * c.brake * dt;  // Bullet takes N*s per wheel per step
    for (int i = 0; i < car_->getNumWheels(); ++i) {
        const bool front = i < 2;
        const bool driven = front == tuning_.frontWheelDrive;
        car_->applyEngineForce(driven && c.brake == 0 ? 0.5f * c.engine : 0.0f, i);
        car_->setBrake(brakeImpulse, i);
        car_->setSteeringValue(front ? steer_ : 0.0f, i);
        btWheelInfo& wheel = car_->getWheelInfo(i);
        wheel.m_rotation = std::remainder(wheel.m_rotation, 2 * kPi);
    }
}

void Vehicle::stopShortOfWalls(float dt) {
    const btVector3 velocity = chassis_.getLinearVelocity();
    const btVector3 move = velocity * dt;
    if (move.length2() < kSweepFromStep * kSweepFromStep) return;
    const btTransform& from = chassis_.getWorldTransform();
    btTransform to = from;
    to.setOrigin(from.getOrigin() + move);
    const auto* box = static_cast<const btConvexShape*>(chassis_.getCollisionShape());
    const PlaneClearance clearance(*box, from, to);
    WallSweepCallback sweep(chassis_, from, to, World::plainQueries ? nullptr : &clearance);
    if (World::plainQueries || !shortSweep_.cast(*box, from, to, sweep))
        world_.convexSweepTest(box, from, to, sweep);
    if (!sweep.hasHit()) return;
    // Keep the sliding part; only the approach shrinks, to what carries the box just past the face
    // (box-box contacts appear only once they overlap, and the touch must still report).
    const btVector3& n = sweep.m_hitNormalWorld;
    const float approach = velocity.dot(n);
    const float keep = std::min(1.0f, sweep.m_closestHitFraction + kWallSkin / -move.dot(n));
    chassis_.setLinearVelocity(velocity - (1 - keep) * approach * n);
}

void Vehicle::resetWheels() {
    car_->resetSuspension();
    for (int i = 0; i < car_->getNumWheels(); ++i) car_->getWheelInfo(i).m_deltaRotation = 0;
}

float Vehicle::speedKmh() const {
    const btVector3 forward = chassis_.getWorldTransform().getBasis().getColumn(2);
    return forward.dot(chassis_.getLinearVelocity()) * kMsToKmh;
}

std::vector<WheelPose> Vehicle::wheelPoses() const {
    const btTransform& chassis = chassis_.getWorldTransform();
    const Quat body = fromBt(chassis.getRotation());
    std::vector<WheelPose> poses;
    poses.reserve(car_->getNumWheels());
    for (int i = 0; i < car_->getNumWheels(); ++i) {
        const btWheelInfo& w = car_->getWheelInfo(i);
        const btVector3 centre = w.m_chassisConnectionPointCS +
                                 w.m_wheelDirectionCS * w.m_raycastInfo.m_suspensionLength;
        const Quat turn = glm::angleAxis(w.m_steering, Vec3(0, 1, 0)) *
                          glm::angleAxis(w.m_rotation, Vec3(1, 0, 0));
        poses.push_back(
            {{fromBt(chassis * centre), glm::normalize(body * turn)}, w.m_wheelsRadius});
    }
    return poses;
}

}  // namespace parkade::physics
