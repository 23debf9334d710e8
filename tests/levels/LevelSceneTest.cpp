// The level scene as built from the level file: its lists, the current layout's parts, the
// controller's fields and the buttons' calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "app/GameDataLocation.h"
#include "art/MeshKind.h"
#include "game/BoxTriger.h"
#include "game/CarPosition.h"
#include "game/GameController.h"
#include "game/LevelData.h"
#include "game/ObstacleMover.h"
#include "game/drumok.h"
#include "platform/core/Engine.h"
#include "platform/core/Renderer.h"
#include "platform/physicsscene/RigidBody.h"
#include "platform/physicsscene/VehicleController.h"
#include "platform/ui/Widget.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneCatalog.h"
#include "support/HeadlessLevel.h"
#include "support/TempDir.h"

namespace parkade {
namespace {

namespace fs = std::filesystem;

// Holds one running level per test. The optional starts empty, so a test calls load before engine,
// only or child can be used; the references those hand out point into the loaded level and last
// until the next load or TearDown.
class LevelScene : public ::testing::Test {
public:  // the table of layout checks reaches in too
    // Levels count from 1 and cars from 0: load(37, 2) makes entry 36 of the layouts and entry 2
    // of the cars active. A second call destroys the earlier level before building the new one, so
    // no reference may be kept across it.
    void load(int level, int car) { level_.emplace(level, car); }
    void TearDown() override { level_.reset(); }
    Engine& engine() { return level_->engine(); }
    template <class T>
    T& only() {
        T* found = engine().findByClass<T>();
        EXPECT_TRUE(found);
        return *found;
    }
    SceneObject& child(SceneObject& parent, const std::string& name) {
        for (SceneObject* c : parent.children())
            if (c->name() == name) return *c;
        ADD_FAILURE() << parent.name() << " has no " << name;
        return parent;
    }

    std::optional<test::HeadlessLevel> level_;
};

TEST_F(LevelScene, KeepsOnlyTheCurrentLayoutAndCar) {
    load(37, 2);
    ASSERT_EQ(engine().sceneIndex(), kLevelScene);
    CarPosition& p = only<CarPosition>();
    // The sizes are asserted or expected first because the loop below and the start mark further
    // down index by level.
    ASSERT_EQ(p.levels.size(), static_cast<std::size_t>(kLevelCount));
    for (const auto* list : {&p.LevelCarPositions, &p.CarLose1Positions, &p.CarLose2Positions})
        EXPECT_EQ(list->size(), static_cast<std::size_t>(kLevelCount));
    // The scene keeps an entry for each level, and just the one being played is active; level 37
    // sits at index 36.
    for (int i = 0; i < kLevelCount; ++i)
        EXPECT_EQ(p.levels[static_cast<std::size_t>(i)]->activeSelf(), i == 36) << "layout " << i;
    ASSERT_EQ(p.Car.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SceneObject& car = *p.Car[static_cast<std::size_t>(i)];
        EXPECT_EQ(car.activeSelf(), i == 2);
        EXPECT_EQ(car.tag, "Car");
        EXPECT_EQ(car.get<RigidBody>()->motion, physics::Motion::Dynamic);
        EXPECT_GT(car.get<RigidBody>()->mass, 0);
        EXPECT_TRUE(car.get<VehicleController>());
    }
    // The selected car stands on level 37's start mark.
    const Vec3 mark = p.LevelCarPositions[36]->position();
    // The distance is taken in all three axes, so a car set too high above its mark fails as well
    // as one set aside from it.
    EXPECT_LT(glm::length(p.Car[2]->position() - mark), 0.5f);
}

TEST_F(LevelScene, ControllerHasEveryFieldItNeeds) {
    load(1, 0);
    GameController& g = only<GameController>();
    for (SceneObject* o : {g.Pause, g.Win, g.Lose, g.ChansePanel, g.Controls, g.VibrationOn,
                           g.VibrationOff, g.viewAdvertisement, g.fires, g.camera1, g.cam2,
                           g.loadinnext, g.poorpannel1, g.poorpannel2, g.WinMusic, g.lvlnumber})
        EXPECT_TRUE(o);
    // View and sound come from the same object, while the second camera must start inactive.
    EXPECT_TRUE(g.camera1->get<Camera>() && g.camera1->get<AudioListener>());
    EXPECT_FALSE(g.cam2->activeSelf());
    EXPECT_FALSE(g.WinMusic->activeSelf());
    ASSERT_EQ(g.Car_body.size(), 4u);
    for (SceneObject* body : g.Car_body) EXPECT_TRUE(body->get<Renderer>());
    // The label shows the number counted from 1, as load takes it, not the list index 0.
    EXPECT_EQ(g.lvlnumber->get<ui::Label>()->text, "1");
}

// Buttons name their operation by text, which the compiler cannot check. Looking each one up in
// the registry finds a misspelt or unregistered name, and comparing argument kinds finds a call
// that would hand over the wrong type.
TEST_F(LevelScene, EveryButtonCallsARegisteredOperation) {
    load(1, 0);
    const Registry& r = engine().registry();
    int buttons = 0;
    for (ui::Button* b : engine().findAllByClass<ui::Button>()) {
        ++buttons;
        for (const auto* calls : {&b->onClick, &b->onDown, &b->onUp})
            for (const ui::Call& c : *calls) {
                const Registry::Operation* op = r.findOperation(c.op);
                // Asserted rather than expected, since the operation is dereferenced just below.
                ASSERT_TRUE(op) << b->object().name() << " calls " << c.op;
                // Maps the type the call's variant holds now to the registry's kind: an int gives
                // Int, a string gives String, and whatever else is left counts as None. A call
                // holding 3 for an operation registered with String therefore fails.
                const ArgKind given = std::holds_alternative<int>(c.arg)           ? ArgKind::Int
                                      : std::holds_alternative<std::string>(c.arg) ? ArgKind::String
                                                                                   : ArgKind::None;
                EXPECT_EQ(given, op->arg) << b->object().name() << " calls " << c.op;
            }
    }
    // Without a lower bound the loop would pass on a scene with no buttons at all.
    EXPECT_GT(buttons, 20);
}

TEST_F(LevelScene, UiObjectsHaveTheirDocumentedNamesOnce) {
    load(1, 0);
    // A multiset keeps duplicates, so a count of 0 means a missing object and 2 a name used twice;
    // a plain set would hide the second case.
    std::multiset<std::string> names;
    for (SceneObject* o : engine().objects()) names.insert(o->name());
    for (const char* n : {"PauseButton",
                          "ResumeButton",
                          "RetryButton",
                          "HomeButton",
                          "NextButton",
                          "SettingsButton",
                          "SettingsCloseButton",
                          "VibrationOnButton",
                          "VibrationOffButton",
                          "ColorButton1",
                          "ColorButton5",
                          "SkipChanceButton",
                          "WatchVideoButton",
                          "SkipLevelButton",
                          "CancelPoorButton1",
                          "CancelPoorButton2",
                          "BrakeButton",
                          "Pause",
                          "Win",
                          "Lose",
                          "ChansePanel",
                          "Controls",
                          "viewAdvertisement",
                          "loadinnext",
                          "poorpannel1",
                          "poorpannel2",
                          "lvlnumber",
                          "camera1",
                          "cam2",
                          "fires",
                          "WinMusic"})
        EXPECT_EQ(names.count(n), 1u) << n;
}

// The first level of the game's file that has something: the generator decides which that is.
int levelWith(bool (*has)(const LevelDef&)) {
    // The answer is a level number as load takes it, so the first entry gives 1. That leaves 0
    // free to mean that no data was found or no level matches, which the caller turns into a
    // failure.
    const auto data = GameDataLocation::ofThisBuild().find();
    if (!data) return 0;
    const std::vector<LevelDef> levels = loadLevels(*data / "levels" / "levels.json");
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (has(levels[i])) return static_cast<int>(i) + 1;
    return 0;
}

bool hasKind(const LevelDef& l, MoverKind kind) {
    return std::any_of(l.movers.begin(), l.movers.end(),
                       [&](const LevelMover& m) { return m.kind == kind; });
}

// Water beside the lane, not a rooftop's edge along the ground's border.
bool hasWater(const LevelDef& l) {
    // Both sides must be under three quarters of the ground's. On ground 40 wide and 80 long, a
    // zone 10 by 50 counts, while a strip 2 by 80 along the border fails on its length, and one 40
    // by 2 across the end fails on its width.
    return std::any_of(l.loseZones.begin(), l.loseZones.end(), [&](const LevelVolume& z) {
        return z.size.z < l.groundLength * 0.75f && z.size.x < l.groundWidth * 0.75f;
    });
}

TEST_F(LevelScene, LayoutPartsCarryTheirTagsAndBehaviours) {
    // Each hazard on the first level that has it; the parts every layout has on each of them.
    const struct {
        const char* what;
        bool (*has)(const LevelDef&);
        // A plain function pointer, so the lambdas in the table cannot capture; the running test
        // is passed in to give them its helpers.
        void (*check)(LevelScene&, SceneObject& layout);
    } cases[] = {
        {"drums", [](const LevelDef& l) { return !l.drumZones.empty(); },
         [](LevelScene& t, SceneObject& layout) {
             EXPECT_EQ(t.child(layout, "DrumZone").tag, "DrumCollider");
             drumok* d = layout.get<drumok>();
             // A failed assertion in here leaves just this lambda. The loop below still goes on
             // with the tag checks for the same layout.
             ASSERT_TRUE(d);
             ASSERT_TRUE(d->drum1 && d->drum2);
             EXPECT_FALSE(d->drum1->activeSelf()) << "drums wait for the drum zone";
         }},
        {"water", hasWater,
         [](LevelScene& t, SceneObject& layout) {
             EXPECT_EQ(t.child(layout, "Water1").tag, "LoseCollider");
         }},
        {"a gate", [](const LevelDef& l) { return hasKind(l, MoverKind::Gate); },
         [](LevelScene& t, SceneObject& layout) {
             SceneObject& gate = t.child(layout, "Gate1");
             EXPECT_EQ(gate.get<RigidBody>()->motion, physics::Motion::Kinematic);
             EXPECT_TRUE(gate.get<ObstacleMover>());
         }},
        {"a crossing car", [](const LevelDef& l) { return hasKind(l, MoverKind::Car); },
         [](LevelScene&, SceneObject& layout) {
             // Drawn as a car, moving like a gate.
             const auto car = std::find_if(
                 layout.children().begin(), layout.children().end(),
                 [](SceneObject* o) { return o->name().rfind("CrossingCar", 0) == 0; });
             // Guards the dereferences below: with no match the iterator is the end of the list.
             ASSERT_NE(car, layout.children().end());
             EXPECT_EQ((*car)->get<RigidBody>()->motion, physics::Motion::Kinematic);
             EXPECT_TRUE((*car)->get<ObstacleMover>());
             EXPECT_EQ((*car)->get<Renderer>()->mesh, MeshKind::ParkedCar);
         }},
        {"bollards",
         [](const LevelDef& l) {
             return std::any_of(l.obstacles.begin(), l.obstacles.end(),
                                [](const auto& o) { return o.kind == ObstacleKind::Bollard; });
         },
         [](LevelScene&, SceneObject& layout) {
             const auto post =
                 std::find_if(layout.children().begin(), layout.children().end(),
                              [](SceneObject* o) { return o->name().rfind("Bollard", 0) == 0; });
             ASSERT_NE(post, layout.children().end());
             EXPECT_FALSE((*post)->get<RigidBody>()->trigger);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int level = levelWith(c.has);
        // Fails when the level file has lost a hazard, instead of quietly skipping its checks.
        ASSERT_GT(level, 0) << "no level with " << c.what;
        load(level, 0);
        SceneObject& layout = *only<CarPosition>().levels[static_cast<std::size_t>(level - 1)];
        EXPECT_EQ(child(layout, "Target").tag, "WinCollider");
        // The target is a solid body, unlike the checkpoints below, which are triggers.
        EXPECT_FALSE(child(layout, "Target").get<RigidBody>()->trigger);
        for (int i = 1; i <= 2; ++i) {
            SceneObject& cp = child(layout, "Checkpoint" + std::to_string(i));
            EXPECT_EQ(cp.tag, "Trigger" + std::to_string(i));
            EXPECT_TRUE(cp.get<BoxTriger>());
            EXPECT_TRUE(cp.get<RigidBody>()->trigger);
        }
        c.check(*this, layout);
        // Painted lines and kerbs are free to touch; everything else that stands there is a hit.
        for (SceneObject* o : layout.children()) {
            const std::string& n = o->name();
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: "Kerb3" matches, "OldKerb" does not.
            const bool scenery = n.rfind("Marking", 0) == 0 || n.rfind("Kerb", 0) == 0;
            // The drums are compared by whole name because a "Drum" prefix would also take in
            // DrumZone, which carries a tag of its own. Names in neither group, such as Target or
            // the checkpoints, pass through this loop unchecked.
            const bool solid = n.rfind("Cone", 0) == 0 || n.rfind("Barrier", 0) == 0 ||
                               n.rfind("Wall", 0) == 0 || n.rfind("ParkedCar", 0) == 0 ||
                               n == "Drum1" || n == "Drum2" || n.rfind("Gate", 0) == 0 ||
                               n.rfind("CrossingCar", 0) == 0 || n.rfind("Bollard", 0) == 0;
            if (scenery) {
                EXPECT_EQ(o->tag, "Environment") << n;
            } else if (solid) {
                EXPECT_EQ(o->tag, "") << n;
            }
        }
    }
}

// Runs without the fixture, on a bare engine pointed at a temporary data folder, so the scene
// builder meets the bad file directly.
TEST(LevelSceneFile, ABrokenLevelFileIsReportedAndTheMenuFollows) {
    const test::TempDir dir("parkade-broken-levels");
    const fs::path& data = dir.path();
    fs::create_directories(data / "levels");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the builder reads it. The text is valid JSON with an empty list, so it is the
    // entry count that is refused, not the syntax.
    std::ofstream(data / "levels" / "levels.json") << "{\"levels\": []}";
    Engine engine;
    // Must be set before buildLevelScene, which looks for the level file under this folder.
    engine.platform().gameDataDir = data;
    engine.addScene(kMenuScene, "Menu", [](Engine&) {});
    buildLevelScene(engine);
    const auto lines = engine.log().all();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().text,
              (data / "levels" / "levels.json").string() + ": levels: expected 151 entries, got 0");
    // The change to the menu is requested and still pending here, as no frame has been run.
    EXPECT_EQ(engine.pendingScene(), std::optional<int>(kMenuScene));
    EXPECT_TRUE(engine.objects().empty()) << "nothing of the level is half built";
}

}  // namespace
}  // namespace parkade
