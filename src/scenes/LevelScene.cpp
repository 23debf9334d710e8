#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analytics/gameAnalytics.h"
#include "art/MeshKind.h"
#include "camera/CameraZoom.h"
#include "camera/Hori_Movement.h"
#include "camera/Vert_Movement.h"
#include "camera/ZoomCam.h"
#include "camera/newHorizental.h"
#include "game/CameraHandler.h"
#include "game/CarBreakHandler.h"
#include "game/CarCollision.h"
#include "game/CarLights.h"
#include "game/CarPosition.h"
#include "game/CarTuning.h"
#include "game/CarWheels.h"
#include "game/ChaseViews.h"
#include "game/GameController.h"
#include "game/LevelBot.h"
#include "game/LevelData.h"
#include "game/ParClock.h"
#include "game/SavedIndex.h"
#include "game/SmoothFollow.h"
#include "game/WinFireworks.h"
#include "gamestate/Cars.h"
#include "gamestate/SavedKeys.h"
#include "gamestate/Tags.h"
#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"
#include "platform/physicsscene/DrivingControls.h"
#include "platform/physicsscene/ParkingSensors.h"
#include "platform/physicsscene/RigidBody.h"
#include "platform/physicsscene/VehicleController.h"
#include "platform/store/SavedState.h"
#include "scenes/CarLooks.h"
#include "scenes/LevelLayouts.h"
#include "scenes/LevelPalette.h"
#include "scenes/LevelSceneUi.h"
#include "scenes/LevelScenery.h"
#include "scenes/RoofEdges.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneCatalog.h"

namespace parkade {

namespace {

constexpr float kGroundSize = 600.0f;  // m: under every layout, whatever its size

// The level file is read once per process: the scene is rebuilt on every load (retry, second
// chance, next level) and parsing 151 layouts each time would show. Main thread only.
const std::vector<LevelDef>& levelsFrom(const std::filesystem::path& file) {
    static std::map<std::filesystem::path, std::vector<LevelDef>> loaded;
    auto it = loaded.find(file);
    if (it == loaded.end()) it = loaded.emplace(file, loadLevels(file)).first;
    return it->second;
}

// The layouts as the selected car finds them, kept as long as the file's own: the scene keeps
// pointers into them.
const std::vector<LevelDef>& levelsFor(const std::filesystem::path& file, int car) {
    static std::map<std::pair<std::filesystem::path, int>, std::vector<LevelDef>> resolved;
    const auto key = std::pair{file, car};
    auto it = resolved.find(key);
    if (it == resolved.end()) it = resolved.emplace(key, levelsForCar(levelsFrom(file), car)).first;
    return it->second;
}

int drivenCar(Engine& engine) {
    const SavedState* store = engine.platform().store;
    if (!store) return 0;
    CarIndexNote note;
    return static_cast<int>(selectedCarIndex(*store, kCarCount, engine.log(), note));
}

std::filesystem::path levelsFile(Engine& engine) {
    const std::filesystem::path& data = engine.platform().gameDataDir;
    return (data.empty() ? std::filesystem::path("data") : data) / "levels" / "levels.json";
}

// `drawnAt`: the grass's height; the body's top stays at 0 (a rooftop's street is drawn below).
void ground(Engine& e, float drawnAt) {
    SceneObject& g = e.createObject("Ground");
    g.tag = tags::Environment;
    g.localPosition = {0, -0.5f, 0};
    auto& rb = g.add<RigidBody>();
    rb.shape.kind = physics::Shape::Kind::Ground;
    rb.shape.halfExtents = {kGroundSize * 0.5f, 0.5f, kGroundSize * 0.5f};
    // The drawn grass is the body's top face.
    SceneObject& grass = e.createObject("Grass", &g);
    grass.localPosition = {0, 0.5f + drawnAt, 0};
    auto& r = grass.add<Renderer>();
    r.mesh = MeshKind::Plane;
    r.size = {kGroundSize, 1, kGroundSize};
    r.colour = palette::kGrass;
    r.surface = Surface::Grass;
}

struct Cars {
    std::vector<SceneObject*> cars;
    std::vector<SceneObject*> bodies;
};

Cars playerCars(Engine& e) {
    Cars out;
    for (int i = 0; i < kCarCount; ++i) {
        const physics::VehicleTuning t = carTuning(i);
        SceneObject& car = e.createObject("Car" + std::to_string(i));
        car.tag = tags::Car;
        car.localPosition = {0, kCarMarkHeight, 0};
        auto& rb = car.add<RigidBody>();
        rb.motion = physics::Motion::Dynamic;
        rb.mass = t.mass;
        rb.shape.halfExtents = t.chassisHalfExtents;
        car.add<VehicleController>().tuning = t;
        car.add<CarCollision>();
        const CarParts parts =
            addCarLooks(e, car, i, t, kFactoryPaint[static_cast<std::size_t>(i)]);
        car.add<CarWheels>().wheels = parts.wheels;
        car.add<CarLights>().body = parts.body;
        out.cars.push_back(&car);
        out.bodies.push_back(parts.body);
    }
    return out;
}

struct Cameras {
    SceneObject* camera1;
    SceneObject* cam2;
    SceneObject* fires;
    SceneObject* WinMusic;
};

// The win camera and the celebration stand at the current level's target (`level`: the one the
// saved state names, if any).
Cameras cameras(Engine& e, const Cars& cars, const LevelDef* level) {
    Cameras c{};
    SceneObject& play = e.createObject("camera1");
    play.add<Camera>();
    play.add<AudioListener>();
    auto& follow = play.add<SmoothFollow>();
    follow.target = cars.cars;
    // After the follow camera, on the same object: its late step runs second.
    auto& views = play.add<ChaseViews>();
    views.Car = cars.cars;
    views.settingKey = std::string(keys::ReverseView);
    follow.distance = 7.0f;
    follow.height = 3.2f;
    follow.startSettled = true;
    c.camera1 = &play;

    Vec3 target(0.f);
    float yaw = 0;
    if (level) {
        target = level->target.centre;
        yaw = level->target.yaw;
    }
    // The win camera hangs on a rig at the bay that a swipe turns round it. The rig is what the
    // win shows, so it only turns while the win camera is live, never with drags during play.
    SceneObject& rig = e.createObject("cam2");
    rig.localPosition = target;
    rig.add<newHorizental>();
    SceneObject& win = e.createObject("WinCamera", &rig);
    win.localPosition = quatFromEuler({0, yaw + 35.0f, 0}) * Vec3(0, 6.0f, -11.0f);
    win.lookAt(target);
    win.add<Camera>().fieldOfView = 50.0f;
    rig.setActive(false);
    c.cam2 = &rig;

    SceneObject& fires = e.createObject("fires");
    auto& show = fires.add<WinFireworks>();
    show.centre = target;
    for (int i = 0; i < 96; ++i) {
        SceneObject& spark = e.createObject("Spark" + std::to_string(i + 1), &fires);
        spark.localPosition = target;
        auto& r = spark.add<Renderer>();
        r.mesh = MeshKind::Sphere;
        r.size = Vec3(0.f);
        show.sparks.push_back(&spark);
    }
    fires.setActive(false);
    c.fires = &fires;

    SceneObject& music = e.createObject("WinMusic");
    music.setActive(false);
    c.WinMusic = &music;
    return c;
}

void controller(Engine& e, const LevelSceneUi& ui, const Cars& cars, const Cameras& cams) {
    auto& g = e.createObject("GameController").add<GameController>();
    g.Pause = ui.Pause;
    g.Win = ui.Win;
    g.Lose = ui.Lose;
    g.ChansePanel = ui.ChansePanel;
    g.Controls = ui.Controls;
    g.VibrationOn = ui.VibrationOn;
    g.VibrationOff = ui.VibrationOff;
    g.viewAdvertisement = ui.viewAdvertisement;
    g.loadinnext = ui.loadinnext;
    g.poorpannel1 = ui.poorpannel1;
    g.poorpannel2 = ui.poorpannel2;
    g.lvlnumber = ui.lvlnumber;
    g.fires = cams.fires;
    g.camera1 = cams.camera1;
    g.cam2 = cams.cam2;
    g.WinMusic = cams.WinMusic;
    g.drivingControls = ui.hud;
    g.Car = cars.cars;
    g.Car_body = cars.bodies;
}

void placement(Engine& e, const LevelSceneLists& lists, const Cars& cars) {
    auto& p = e.createObject("CarPosition").add<CarPosition>();
    p.levels = lists.layouts;
    p.LevelCarPositions = lists.starts;
    p.CarLose1Positions = lists.lose1;
    p.CarLose2Positions = lists.lose2;
    p.Car = cars.cars;
}

void build(Engine& e, const std::vector<LevelDef>& levels) {
    std::optional<std::size_t> current;
    if (SavedState* store = e.platform().store) current = levelIndex(*store, levels.size());
    const LevelDef* level = current ? &levels[*current] : nullptr;
    ground(e, level && isRooftop(*level) ? -kRooftopHeight : 0.f);
    const LevelSceneLists lists = buildLevelLayouts(e, levels, current);
    if (current) buildScenery(e, levels[*current], static_cast<unsigned>(*current) + 1);
    const Cars cars = playerCars(e);
    const Cameras cams = cameras(e, cars, level);

    // A drag turns this pivot and "xangle", which swings the follow camera round the car; the
    // camera gate switches it off while a control or a panel holds the screen.
    SceneObject& touchCamera = e.createObject("TouchCamera");
    auto& orbit = touchCamera.add<Hori_Movement>();
    orbit.target = &touchCamera;
    orbit.rotationSpeed = 1.5f;  // degrees per frame per unit of "Mouse X"
    orbit.lerpSpeed = 4.f;
    // The same drag raises and lowers the follow camera, which eases back to its height after.
    auto& lift = touchCamera.add<Vert_Movement>();
    lift.target = cams.camera1;
    lift.cameraBottomLimit = 1.2f;  // m, world heights
    lift.cameraTopLimit = 9.f;
    lift.thresholdBottom = 1.8f;
    lift.thresholdTop = 8.f;
    lift.moveSpeed = 0.08f;
    lift.lerpSpeed = 4.f;
    lift.rotationSpeed = 1.5f;
    e.createObject("CameraHandler").add<CameraHandler>().child = &touchCamera;
    e.createObject("gameAnalytics").add<gameAnalytics>();

    const LevelSceneUi ui = buildLevelUi(e);
    auto& views = *cams.camera1->get<ChaseViews>();
    views.viewButton = ui.viewButton;
    views.autoToggle = ui.reverseViewToggle;
    // The playing camera zooms by pinch, wheel and slider: the slider takes a pinch in
    // (adoptOtherZoom), so the pinch moves the slider instead of being overwritten by it.
    cams.camera1->add<ZoomCam>().camera = cams.camera1;
    auto& zoom = cams.camera1->add<CameraZoom>();
    zoom.ZoomSlider = ui.zoomSlider;
    zoom.wheelStep = 25.f;  // 2.5 degrees a notch
    zoom.adoptOtherZoom = true;
    // Per-frame steps run in creation order: the brake pedal writes the car's kinematic switch
    // every frame, so it comes first and the holds of the controller (second chance) and of the
    // placement (stop after a hit) have the last word in the frame.
    e.createObject("CarBreakHandler").add<CarBreakHandler>().cars = cars.cars;
    controller(e, ui, cars, cams);
    placement(e, lists, cars);
    auto& driving = e.createObject("DrivingControls").add<DrivingControls>();
    driving.accelerator = ui.accelerator;
    driving.reverse = ui.reverse;
    driving.wheel = ui.wheel;
    driving.cars = cars.cars;
    auto& sensors = e.createObject("ParkingSensors").add<ParkingSensors>();
    sensors.cars = cars.cars;
    sensors.ignoreTags = {std::string(tags::WinCollider)};
    sensors.settingKey = std::string(keys::ParkingSensors);
    sensors.toggle = ui.sensorsToggle;
    sensors.frontBars = ui.frontBars;
    sensors.rearBars = ui.rearBars;
    auto& clock = e.createObject("ParClock").add<ParClock>();
    clock.clockLabel = ui.parClock;
    clock.banner = ui.winBanner;
    clock.resultLabel = ui.winTime;
    clock.starsLabel = ui.winStars;
    clock.fitLabel = ui.winFit;
    clock.missedLabel = ui.winMissed;
    clock.Car = cars.cars;
    if (level) clock.parTime = level->parTime;
    auto& bot = e.createObject("LevelBot").add<LevelBot>();
    bot.cars = cars.cars;
    bot.levels = &levels;
}

}  // namespace

void checkLevelFile(Engine& engine) {
    levelsFrom(levelsFile(engine));
}

void buildLevelScene(Engine& engine) {
    const std::filesystem::path file = levelsFile(engine);
    try {
        build(engine, levelsFor(file, drivenCar(engine)));
    } catch (const LevelDataError& e) {
        // Nothing to play without the layouts: say why once and go back to the menu.
        engine.log().error(e.what());
        engine.loadScene(kMenuScene);
    }
}

}  // namespace parkade
