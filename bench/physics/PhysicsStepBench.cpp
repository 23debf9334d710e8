// One fixed physics step of a parking level against an empty world's step, in the same run.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/physics/World.h"

namespace parkade::physics {
namespace {

constexpr float kDt = 1.0f / 50.0f;

BodyDef box(Vec3 position, Vec3 half, bool trigger = false) {
    BodyDef d;
    d.shape.halfExtents = half;
    d.position = position;
    d.trigger = trigger;
    return d;
}

// Floor, 59 boxes (parked cars in two rows, pillars, kerbs, walls), 4 bay triggers and the car
// circling at walking pace in the open middle, so it drives forever without hitting anything.
struct ParkingLot {
    World world;
    BodyId car = 0;

    ParkingLot() {
        world.addBody(box({0, -0.5f, 0}, {60, 0.5f, 60}));
        for (int i = 0; i < 12; ++i) {
            const float x = -27.5f + 5.0f * i;
            world.addBody(box({x, 0.75f, 22}, {0.9f, 0.75f, 2.0f}));           // parked, north row
            world.addBody(box({x, 0.75f, -22}, {0.9f, 0.75f, 2.0f}));          // parked, south row
            world.addBody(box({x + 2.5f, 1.5f, 26}, {0.3f, 1.5f, 0.3f}));      // pillars
            world.addBody(box({x + 2.5f, 0.08f, -26}, {2.0f, 0.08f, 0.15f}));  // kerbs
        }
        for (int i = 0; i < 10; ++i) {  // thin walls
            const float z = -25.0f + 5.5f * i;
            world.addBody(box({i % 2 ? 32.0f : -32.0f, 1.0f, z}, {0.1f, 1.0f, 2.5f}));
        }
        for (int i = 0; i < 4; ++i)
            world.addBody(box({-10.0f + 6.0f * i, 1.0f, 16}, {1.2f, 1.0f, 2.5f}, true));
        VehicleDef d;  // default tuning: the small hatch
        d.position = {0, d.tuning.groundClearance + d.tuning.chassisHalfExtents.y, 0};
        car = world.addVehicle(d);
        world.setVehicleInput(car, {0.2f, 0.8f, 0});
        for (int i = 0; i < 100; ++i) world.step(kDt);  // rolling, wheels loaded
    }
};

void BM_StepEmptyWorld(benchmark::State& state) {
    World world;
    for (auto _ : state) benchmark::DoNotOptimize(world.step(kDt).size());
}
BENCHMARK(BM_StepEmptyWorld);

void BM_StepParkingLot(benchmark::State& state) {
    ParkingLot lot;
    for (auto _ : state) benchmark::DoNotOptimize(lot.world.step(kDt).size());
    state.counters["car_kmh"] = lot.world.vehicleSpeedKmh(lot.car);
}
BENCHMARK(BM_StepParkingLot);

}  // namespace
}  // namespace parkade::physics
