/*
 * Builds a small level scene in code and drives it through a real engine, so that game rules can
 * be tested without scene files. The constructor connects the store and device and registers a
 * menu and a level scene; load() saves the chosen level and car, then loads the level, which runs
 * buildLevel(). Tests advance time with frames() or seconds() and look at the outcome through the
 * accessors, the event list and the log count. Whatever shapes the scene (analytics, placement,
 * which cars start active) is read during the build and has to be set before load().
 */
#include "LevelFixture.h"

#include <unistd.h>

#include <cmath>

#include "ads/AllAdsFunctions.h"
#include "analytics/gameAnalytics.h"
#include "game/LevelClasses.h"
#include "game/SavedIndex.h"
#include "gamestate/GameFlags.h"
#include "gamestate/SavedKeys.h"
#include "platform/ui/Widget.h"

namespace parkade::testing {

namespace {

// Paired by index with the member pointers in buildLevel(): a panel added or moved here needs the
// same change there, or a name ends up on the wrong controller field.
const char* const kPanels[] = {"Pause",       "Win",         "Lose",         "ChansePanel",
                               "Controls",    "VibrationOn", "VibrationOff", "viewAdvertisement",
                               "fires",       "cam2",        "loadinnext",   "poorpannel1",
                               "poorpannel2", "WinMusic"};

SceneObject& mark(Engine& e, SceneObject& layout, const std::string& name, Vec3 at, float yaw) {
    SceneObject& m = e.createObject(name, &layout);
    m.setPosition(at);
    m.setEulerAngles({0, yaw, 0});
    return m;
}

}  // namespace

// The flags and the instance pointers outlive a fixture, so they are put back here; otherwise a
// test would start with what the previous one left behind.
LevelFixture::LevelFixture() {
    engine.platform().store = &store;
    engine.platform().device = &device;
    registerGameFlags(engine.registry());
    CameraHandler::describe(engine.registry());
    registerLevelClasses(engine.registry());
    engine.registry().resetFlags();  // flags are process-wide: back to application start
    CameraHandler::instance = nullptr;
    gameAnalytics::instance = nullptr;
    AllAdsFunctions::forgetInstance();
    // The menu holds nothing but a marker object, whose presence tells a test that the game went
    // back to the menu.
    engine.addScene(kMenuScene, "Menu", [](Engine& e) { e.createObject("MenuMarker"); });
    engine.addScene(kLevelScene, "Level", [this](Engine& e) { buildLevel(e); });
}

LevelFixture::~LevelFixture() {
    // The engine frees its objects without destruction steps; nothing may keep pointing at them.
    CameraHandler::instance = nullptr;
    gameAnalytics::instance = nullptr;
}

// Call before load(): buildLevel() creates the analytics object only when the service already
// exists.
void LevelFixture::withAnalytics() {
    analyticsDir.emplace("parkade-game");
    analyticsFile = analyticsDir->path() / "analytics.jsonl";
    analytics = std::make_unique<services::AnalyticsService>(analyticsFile, [] { return 0.0; });
    engine.platform().analytics = analytics.get();
}

// Without withAnalytics() the list is simply empty, so a test may ask either way.
std::vector<std::string> LevelFixture::events() const {
    return analytics ? analytics->events() : std::vector<std::string>{};
}

void LevelFixture::buildLevel(Engine& e) {
    if (analytics) e.createObject("Analytics").add<gameAnalytics>();
    SceneObject& touchCamera = e.createObject("TouchCamera");
    e.createObject("CameraGate").add<CameraHandler>().child = &touchCamera;

    // The pedal comes first, so the holds of placement and controller are the frame's last word.
    auto& brake = e.createObject("BrakePedal").add<CarBreakHandler>();

    std::vector<SceneObject*> cars, bodies;
    for (int i = 0; i < 4; ++i) {
        SceneObject& c = e.createObject("Car" + std::to_string(i));
        c.tag = "Car";
        c.setActive(carsActiveAtBuild[static_cast<std::size_t>(i)]);
        // The cars wait at x 100, 105, 110 and 115 with z -50, while every start and restart mark
        // has z 0, 20 or 40, so a car that was placed can be told from one left alone.
        c.setPosition({100.f + 5.f * i, 0, -50});
        auto& rb = c.add<RigidBody>();
        rb.motion = physics::Motion::Dynamic;
        rb.mass = 1200;
        c.add<VehicleController>();
        c.add<CarCollision>();
        SceneObject& b = e.createObject("Car" + std::to_string(i) + "Body", &c);
        b.add<Renderer>().colour = kGrey;
        cars.push_back(&c);
        bodies.push_back(&b);
    }
    // The pedal was created before the cars existed, so it gets its list only now.
    brake.cars = cars;

    SceneObject& placeObject = e.createObject("Placement");
    auto& place = placeObject.add<CarPosition>();
    place.Car = cars;
    for (int i = 0; i < kLevelCount; ++i) {
        const std::string n = std::to_string(i);
        SceneObject& layout = e.createObject("Level" + n);
        // Position and heading reveal which mark was used: level 7 starts at (70, 0, 0) facing 0,
        // with its restarts at (70, 0, 20) facing 90 and (70, 0, 40) facing 180. The index in all
        // four lists is the level number, so they must be filled together.
        const float x = 10.f * i;
        place.levels.push_back(&layout);
        place.LevelCarPositions.push_back(&mark(e, layout, "Start" + n, {x, 0, 0}, 0));
        place.CarLose1Positions.push_back(&mark(e, layout, "Restart1_" + n, {x, 0, 20}, 90));
        place.CarLose2Positions.push_back(&mark(e, layout, "Restart2_" + n, {x, 0, 40}, 180));
        SceneObject& t1 = e.createObject("Trigger1_" + n, &layout);
        t1.tag = "Trigger1";
        t1.add<BoxTriger>();
        SceneObject& t2 = e.createObject("Trigger2_" + n, &layout);
        t2.tag = "Trigger2";
        t2.add<BoxTriger>();
        auto& drums = layout.add<drumok>();
        drums.drum1 = &e.createObject("DrumA_" + n, &layout);
        drums.drum2 = &e.createObject("DrumB_" + n, &layout);
    }

    // The layouts and their marks are objects of their own, not children of this one, so they stay
    // when the placement is taken out.
    if (!withPlacement) e.destroy(placeObject);

    SceneObject& controllerObject = e.createObject("Controller");
    auto& gc = controllerObject.add<GameController>();
    SceneObject* GameController::*const members[] = {
        &GameController::Pause,        &GameController::Win,
        &GameController::Lose,         &GameController::ChansePanel,
        &GameController::Controls,     &GameController::VibrationOn,
        &GameController::VibrationOff, &GameController::viewAdvertisement,
        &GameController::fires,        &GameController::cam2,
        &GameController::loadinnext,   &GameController::poorpannel1,
        &GameController::poorpannel2,  &GameController::WinMusic};
    for (std::size_t i = 0; i < std::size(kPanels); ++i) {
        SceneObject& panel = e.createObject(kPanels[i]);
        panel.add<ui::Panel>();
        panel.setActive(false);  // as a level scene is saved
        gc.*members[i] = &panel;
    }
    SceneObject& camera1 = e.createObject("camera1");
    camera1.add<Camera>();
    camera1.add<AudioListener>();
    gc.camera1 = &camera1;
    SceneObject& label = e.createObject("lvlnumber");
    // A text no level number would produce: if it is still there, nobody has written the label.
    label.add<ui::Label>().text = "?";
    gc.lvlnumber = &label;
    gc.Car = cars;
    gc.Car_body = bodies;

    SceneObject& followCamera = e.createObject("FollowCamera");
    followCamera.setPosition({0, 10, -30});
    followCamera.add<SmoothFollow>().target = cars;
}

// The store is written first, so that objects reading level and car while the scene comes up find
// the new values. The log window is marked before the load as well, which lets logCount() see
// lines written during it. No frame is run here; a test that needs one calls frames() afterwards.
void LevelFixture::load(int level, int car) {
    store.setInt(keys::LevelNbr, level);
    store.setInt(keys::SelectedCar, car);
    engine.log().markWindow();
    engine.loadScene(kLevelScene);
    engine.applyPendingLoad();
}

void LevelFixture::frames(int count) {
    for (int i = 0; i < count; ++i) engine.runFrame(kDt);
}

// Rounds to the nearest whole frame, because the division can land just under one: with a step of
// 1/60 s, half a second is 30 frames, and cutting off 29.999 would give 29.
void LevelFixture::seconds(double s) {
    frames(static_cast<int>(std::lround(s / kDt)));
}

// Looked up afresh on each call, since a load builds new objects; a reference kept from before a
// load must not be used after it. With no such object in the scene, at(0) throws, as it does for
// the three accessors below.
GameController& LevelFixture::controller() const {
    return *engine.findAllByClass<GameController>().at(0);
}
CarPosition& LevelFixture::placement() const {
    return *engine.findAllByClass<CarPosition>().at(0);
}
CarBreakHandler& LevelFixture::pedal() const {
    return *engine.findAllByClass<CarBreakHandler>().at(0);
}
SmoothFollow& LevelFixture::follow() const {
    return *engine.findAllByClass<SmoothFollow>().at(0);
}

// Throws with the missing name instead of handing back null, so a misspelt name fails with a clear
// message.
SceneObject& LevelFixture::object(const std::string& name) const {
    SceneObject* o = engine.findObject(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
}

glm::vec4 LevelFixture::bodyColour(int i) const {
    return object("Car" + std::to_string(i) + "Body").get<Renderer>()->colour;
}

// Goes into the scene as it is now, so call it after load(). Leaving out the renderer gives an
// obstacle that has no colour to change.
SceneObject& LevelFixture::obstacle(const std::string& name, const std::string& tag,
                                    bool renderer) {
    SceneObject& o = engine.createObject(name);
    o.tag = tag;
    if (renderer) o.add<Renderer>().colour = kGrey;
    return o;
}

// Counts whole lines that match exactly, not parts of lines, within the window that load() marks.
int LevelFixture::logCount(const std::string& line) {
    int n = 0;
    for (const LogLine& l : engine.log().window()) n += l.text == line;
    return n;
}

}  // namespace parkade::testing
