/*
 * Builds the physics settings for a player's car from its index. hatch() is the base; the other
 * three builders start from its result and overwrite what differs, so a value changed there also
 * reaches the cars that do not set it themselves. carTuning picks the builder and returns a fresh
 * copy per call.
 */
#include "game/CarTuning.h"

namespace parkade {

namespace {

// Sizes are body length x width: hatch 4.0 x 1.8 m, saloon 4.7 x 1.84, pickup 5.4 x 2.0,
// sports 4.4 x 1.9. Stiffness 30 is a 1.7 Hz ride; see VehicleTuning for the units.
physics::VehicleTuning hatch() {
    physics::VehicleTuning t;
    t.mass = 1200;
    // Half sizes, so double them for the body: 2 x 0.9 = 1.8 m wide and 2 x 2.0 = 4.0 m long.
    t.chassisHalfExtents = {0.9f, 0.5f, 2.0f};
    t.groundClearance = 0.18f;
    t.wheelRadius = 0.31f;
    t.wheelWidth = 0.19f;
    t.wheelBase = 2.5f;
    // Track plus one wheel width is 1.55 + 0.19 = 1.74 m, just inside the 1.8 m body; the other
    // cars keep the same relation.
    t.track = 1.55f;
    t.suspensionRestLength = 0.3f;
    t.suspensionTravel = 0.2f;
    t.suspensionStiffness = 30;
    t.suspensionDamping = 0.9f;
    t.suspensionCompressionDamping = 0.6f;
    t.grip = 1.4f;
    t.rollInfluence = 0.1f;
    t.maxSteerDeg = 38;
    t.highSpeedSteerShare = 0.45f;
    t.steerRateDeg = 150;
    t.engineForce = 3600;
    t.brakeForce = 10000;
    t.topSpeedKmh = 60;
    t.reverseTopSpeedKmh = 15;
    t.frontWheelDrive = true;
    return t;
}

physics::VehicleTuning saloon() {
    // Keeps the hatch's front drive, suspension lengths, damping, roll influence, high-speed steer
    // share and reverse limit of 15.
    physics::VehicleTuning t = hatch();
    t.mass = 1450;
    t.chassisHalfExtents = {0.92f, 0.5f, 2.35f};
    t.groundClearance = 0.16f;
    t.wheelRadius = 0.32f;
    t.wheelWidth = 0.21f;
    t.wheelBase = 2.8f;
    t.track = 1.58f;
    t.suspensionStiffness = 28;
    t.grip = 1.3f;
    t.maxSteerDeg = 33;
    t.steerRateDeg = 140;
    t.engineForce = 4200;
    t.brakeForce = 12000;
    t.topSpeedKmh = 65;
    return t;
}

physics::VehicleTuning pickup() {
    // Only the two damping values stay the hatch's.
    physics::VehicleTuning t = hatch();
    t.mass = 2100;
    t.chassisHalfExtents = {1.0f, 0.6f, 2.7f};
    t.groundClearance = 0.28f;
    t.wheelRadius = 0.38f;
    t.wheelWidth = 0.25f;
    t.wheelBase = 3.3f;
    t.track = 1.7f;
    t.suspensionRestLength = 0.35f;
    t.suspensionTravel = 0.25f;
    t.suspensionStiffness = 24;
    t.grip = 1.15f;
    t.rollInfluence = 0.15f;
    t.maxSteerDeg = 30;
    t.highSpeedSteerShare = 0.4f;
    t.steerRateDeg = 120;
    t.engineForce = 5600;
    t.brakeForce = 16000;
    t.topSpeedKmh = 55;
    t.reverseTopSpeedKmh = 12;
    t.frontWheelDrive = false;
    return t;
}

physics::VehicleTuning sports() {
    // Every value hatch() sets is overwritten below, so edits there do not reach this car.
    physics::VehicleTuning t = hatch();
    t.mass = 1300;
    t.chassisHalfExtents = {0.95f, 0.4f, 2.2f};
    t.groundClearance = 0.12f;
    t.wheelRadius = 0.32f;
    t.wheelWidth = 0.24f;
    t.wheelBase = 2.6f;
    t.track = 1.62f;
    t.suspensionRestLength = 0.22f;
    t.suspensionTravel = 0.12f;
    t.suspensionStiffness = 40;
    t.suspensionDamping = 1.0f;
    t.suspensionCompressionDamping = 0.7f;
    t.grip = 1.8f;
    t.rollInfluence = 0.05f;
    t.maxSteerDeg = 36;
    t.highSpeedSteerShare = 0.5f;
    t.steerRateDeg = 200;
    t.engineForce = 5200;
    t.brakeForce = 13000;
    t.topSpeedKmh = 75;
    t.reverseTopSpeedKmh = 18;
    t.frontWheelDrive = false;
    return t;
}

}  // namespace

physics::VehicleTuning carTuning(int carIndex) {
    switch (carIndex) {
        case 1:
            return saloon();
        case 2:
            return pickup();
        case 3:
            return sports();
        // Index 0 lands here too, and a new car drives as the hatch until it has its own case.
        default:
            return hatch();
    }
}

}  // namespace parkade
