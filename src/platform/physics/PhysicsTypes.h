#pragma once
// Plain data handed to and from physics::World. Units: metres, kilograms, seconds; frames are the
// game's (y up, +z forward).
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace parkade::physics {

using BodyId = std::uint32_t;  // 0 is never a valid id
inline constexpr BodyId kNoBody = 0;

enum class Motion { Static, Dynamic, Kinematic };

struct Shape {
    // Ground: collides as the endless top face of the box `halfExtents` describes, for a static
    // floor far larger than anything on it; wheel rays and contacts against a plane cost a
    // fraction of those against a box.
    enum class Kind { Box, Cylinder, Convex, Ground } kind = Kind::Box;
    Vec3 halfExtents{0.5f};    // box half sizes; cylinder: x = radius, y = half height (axis y)
    std::vector<Vec3> points;  // convex hull points (Kind::Convex), body frame before offset
    Vec3 offset{0.f};          // shape centre relative to the body origin
};

struct BodyDef {
    Shape shape;
    Motion motion = Motion::Static;
    float mass = 0;  // kg; dynamic bodies need one, kinematic ones may keep one to fall again later
    Vec3 position{0.f};
    Quat rotation{1, 0, 0, 0};
    bool trigger = false;  // no contact response, reports enter only
    float friction = 0.8f, restitution = 0.f;
    std::uint64_t user = 0;  // owner's handle (the engine stores its object id)
};

struct Pose {
    Vec3 position{0.f};
    Quat rotation{1, 0, 0, 0};
};

// One side of a pair that began touching in the last step; see World::step.
struct PairEvent {
    BodyId self;
    BodyId other;
    bool trigger;
};

struct VehicleInput {
    float throttle = 0;  // -1..1: share of the top speed to drive at; below 0 backwards (brakes
                         // first while rolling forwards)
    float steer = 0;     // -1..1, + turns the nose towards the car's own +x
    float brake = 0;     // 0..1
};

// One car's handling; the defaults are a 1.2 t hatchback. The chassis is a box centred on the body
// origin; the wheels are rays from the box, so only the box collides.
struct VehicleTuning {
    float mass = 1200;                          // kg
    Vec3 chassisHalfExtents{0.9f, 0.5f, 2.0f};  // m; x across, y up, z along the car
    float groundClearance = 0.18f;              // m, box underside above flat ground at rest
    float wheelRadius = 0.31f;                  // m
    float wheelWidth = 0.19f;                   // m, for drawing only
    float wheelBase = 2.5f;                     // m, front axle to rear axle
    float track = 1.55f;                        // m, left wheel centre to right wheel centre
    float suspensionRestLength = 0.3f;          // m, unloaded spring
    float suspensionTravel = 0.2f;              // m, either way from the rest length
    float suspensionStiffness = 30;             // N/m per kg of car; 4*k = (2*pi*f)^2 for f in Hz
    float suspensionDamping = 0.9f;             // fraction of critical damping on rebound
    float suspensionCompressionDamping = 0.6f;  // fraction of critical damping on bump
    float grip = 1.4f;                          // tyre friction coefficient, side and drive
    float rollInfluence = 0.1f;                 // 0..1; low keeps the body flat in turns
    float maxSteerDeg = 38;                     // front wheel lock at walking pace
    float highSpeedSteerShare = 0.45f;          // share of the lock left at top speed
    float steerRateDeg = 150;                   // deg/s the front wheels turn towards the target
    float engineForce = 3600;                   // N at the driven tyres, full throttle
    float brakeForce = 10000;                   // N over all four tyres, full brake
    float topSpeedKmh = 60;
    float reverseTopSpeedKmh = 15;
    bool frontWheelDrive = true;  // false: rear-wheel drive
};

struct VehicleDef {
    VehicleTuning tuning;
    Vec3 position{0.f};  // chassis box centre; on flat ground it rests at clearance + half height
    Quat rotation{1, 0, 0, 0};
    std::uint64_t user = 0;
};

struct WheelPose {
    Pose
        pose;  // wheel centre; local x is the axle (towards the car's +x), turned by steer and spin
    float radius;
};

}  // namespace parkade::physics
