/*
 * Builds a static scene of ground planes, painted bays, surrounding scenery, four parked cars, a
 * sun and an orbiting camera. One local LevelDef sizes both the asphalt pad and the scenery, so
 * the pavement starts where the asphalt ends. The saved car index picks the middle car, and the
 * other three are counted on from it. The bays and cars use the same x formula, which keeps each
 * car centred in its bay.
 */
#include "scenes/MenuBackdrop.h"

#include <algorithm>
#include <array>

#include "art/MeshKind.h"
#include "camera/SmoothCameraOrbit.h"
#include "game/CarTuning.h"
#include "game/LevelData.h"
#include "gamestate/Cars.h"
#include "gamestate/SavedKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"
#include "platform/store/SavedState.h"
#include "scenes/CarLooks.h"
#include "scenes/LevelPalette.h"
#include "scenes/LevelScenery.h"

namespace parkade {

namespace {

constexpr float kBayWidth = 3.2f, kBayLength = 5.8f;
// Odd, so the middle bay lies at x = 0, where the camera's target stands.
constexpr int kBays = 5;
constexpr int kPlayerBay = 2;  // the middle one

SceneObject& looks(Engine& e, const char* name, MeshKind mesh, Vec3 at, Vec3 size,
                   glm::vec4 colour) {
    SceneObject& o = e.createObject(name);
    o.localPosition = at;
    auto& r = o.add<Renderer>();
    r.mesh = mesh;
    r.size = size;
    r.colour = colour;
    return o;
}

// A car standing on the ground in bay `bay`, nose out of the bay (towards -z).
void parkedCar(Engine& e, int carIndex, int bay, const glm::vec4& paint) {
    const physics::VehicleTuning t = carTuning(carIndex);
    SceneObject& car = e.createObject("MenuCar" + std::to_string(bay));
    // Wheel centre relative to the car's origin. Placing the origin at wheelRadius - wheelY puts
    // the wheel centres one radius above y = 0, so the tyres just touch the ground.
    const float wheelY = -t.chassisHalfExtents.y - t.groundClearance + t.wheelRadius;
    // Bays are spread evenly about x = 0: bay 0 gives (0 - 2) * 3.2 = -6.4 and bay 4 gives 6.4.
    const float x = (static_cast<float>(bay) - (kBays - 1) * 0.5f) * kBayWidth;
    car.localPosition = {x, t.wheelRadius - wheelY, 0.f};
    car.setEulerAngles({0.f, 180.f, 0.f});
    addCarLooks(e, car, carIndex, t, paint);
}

}  // namespace

void buildMenuBackdrop(Engine& e) {
    // The lot: a row of bays on an asphalt pad in the town.
    LevelDef lot;
    lot.groundWidth = 36.f;
    lot.groundLength = 30.f;
    looks(e, "MenuGrass", MeshKind::Plane, {0.f, 0.f, 0.f}, {600.f, 1.f, 600.f}, palette::kGrass)
        .get<Renderer>()
        ->surface = Surface::Grass;
    // Flat layers need different heights or they flicker: grass at 0, asphalt at 0.01, bay paint
    // at 0.02.
    looks(e, "MenuPad", MeshKind::Plane, {0.f, 0.01f, 0.f},
          {lot.groundWidth, 1.f, lot.groundLength}, palette::kAsphalt)
        .get<Renderer>()
        ->surface = Surface::Asphalt;
    for (int i = 0; i < kBays; ++i) {
        const float x = (static_cast<float>(i) - (kBays - 1) * 0.5f) * kBayWidth;
        looks(e, "MenuBay", MeshKind::ParkingBay, {x, 0.02f, 0.f}, {kBayWidth, 1.f, kBayLength},
              i == kPlayerBay ? palette::kBayWaiting : palette::kPaintWhite);
    }
    // The fixed seed gives the same town on every visit.
    buildScenery(e, lot, 7u);

    // The player's own car in the middle bay, the others beside it.
    int mine = 0;
    // Without a store, car 0 is shown. The clamp keeps a saved number outside the range from
    // indexing past kFactoryPaint.
    if (const SavedState* store = e.platform().store)
        mine = std::clamp(store->getInt(keys::SelectedCar), 0, kCarCount - 1);
    parkedCar(e, mine, kPlayerBay, kFactoryPaint[static_cast<std::size_t>(mine)]);
    const std::array<glm::vec4, 3> others{glm::vec4{0.20f, 0.36f, 0.70f, 1.f},
                                          glm::vec4{0.86f, 0.86f, 0.88f, 1.f},
                                          glm::vec4{0.18f, 0.20f, 0.22f, 1.f}};
    // Paired by index with the paints above. Bay 2 is the player's and bay 3 stays empty.
    const std::array<int, 3> bays{0, 1, 4};
    for (std::size_t i = 0; i < bays.size(); ++i)
        parkedCar(e, (mine + 1 + static_cast<int>(i)) % kCarCount, bays[i], others[i]);

    SceneObject& sun = e.createObject("MenuSun");
    sun.localPosition = {-14.f, 18.f, -10.f};
    sun.add<SunLight>().towards = Vec3(0.f);

    SceneObject& centre = e.createObject("MenuCarCentre");
    centre.localPosition = {0.f, 0.8f, 0.f};
    SceneObject& camera = e.createObject("MenuCamera");
    camera.add<Camera>().fieldOfView = 45.f;
    // About 12.2 from the target, close to the orbit's distance of 12, and on the -z side that the
    // cars' noses face.
    camera.setPosition({-6.f, 4.5f, -10.f});
    camera.lookAt(centre.localPosition);
    auto& orbit = camera.add<SmoothCameraOrbit>();
    orbit.target = &centre;
    orbit.distance = 12.f;
    orbit.minDistance = 8.f;
    orbit.maxDistance = 16.f;
    orbit.yMinLimit = 8;
    orbit.yMaxLimit = 35;
    orbit.autoRotate = 0.5f;  // drifts almost at once, and again soon after a drag
    orbit.autoRotateSpeed = 0.05f;
}

}  // namespace parkade
