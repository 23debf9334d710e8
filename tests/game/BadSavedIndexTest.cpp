/*
 * Loads the level scene with a saved level or car number that has no entry and checks what the
 * game falls back to. A bad level leads to the menu and a bad car to car 0. In both cases the log
 * names the bad value and the saved number stays as it was. The fixture sets up the saved values
 * and the scene, and the tests then run frames and look at objects, flags and the log.
 */
#include "LevelFixture.h"
#include "gamestate/GameFlags.h"
#include "gamestate/SavedKeys.h"
#include "platform/ui/Widget.h"

namespace parkade::testing {
namespace {

using G = GameControllerFlags;

class BadSavedIndexTest : public LevelFixture {};

TEST_F(BadSavedIndexTest, LevelWithoutLayoutShowsTheMenu) {
    // The values are one far beyond the last level, the first one past the end, and one below
    // zero.
    for (const int level : {212, 151, -1}) {
        SCOPED_TRACE(level);
        load(level);
        const std::string line =
            "LevelNbr " + std::to_string(level) + " has no layout; showing the menu";
        EXPECT_EQ(logCount(line), 1);
        int active = 0;
        for (int i = 0; i < kLevelCount; ++i) active += shown("Level" + std::to_string(i));
        EXPECT_EQ(active, 0) << "no layout runs";
        frames(2);
        EXPECT_EQ(engine.sceneIndex(), kMenuScene);
        EXPECT_EQ(store.getInt(keys::LevelNbr), level) << "the stored value is left alone";
    }
}

TEST_F(BadSavedIndexTest, ControllerAloneAlsoLeavesForTheMenu) {
    withPlacement = false;
    // Time is frozen beforehand so that the check for a scale of 1 below proves the controller
    // resets it on its way out.
    engine.setTimeScale(kFrozenScale);
    load(151);
    frames(1);
    EXPECT_EQ(logCount("LevelNbr 151 is not a level; showing the menu"), 1);
    // After the first frame the menu is merely requested; the second frame makes it the current
    // scene.
    EXPECT_EQ(engine.pendingScene(), kMenuScene);
    EXPECT_EQ(engine.timeScale(), 1.f);
    EXPECT_FALSE(store.hasKey(keys::CarColor)) << "the level is not started";
    EXPECT_EQ(object("lvlnumber").get<ui::Label>()->text, "?");
    frames(1);
    EXPECT_EQ(engine.sceneIndex(), kMenuScene);
}

TEST_F(BadSavedIndexTest, CarWithoutEntryMeansCarZeroForEveryReader) {
    // The cars are numbered 0 to 3, so 7 lies past the end and -1 before the start.
    for (const int selected : {7, -1}) {
        SCOPED_TRACE(selected);
        load(3, selected);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(car(i).activeSelf(), i == 0) << i;
        frames(2);

        EXPECT_NEAR(glm::distance(car(0).position(), object("Start3").position()), 0.f, 1e-4f);
        // From here on the parts that use the selected car are tried in turn: colour, brake pedal,
        // driver control and camera. Each must act on car 0.
        registry().call(controller(), "GameController.ChangeColor", 1);
        EXPECT_EQ(bodyColour(0), glm::vec4(35, 107, 150, 255) / 255.f);
        registry().call(pedal(), "CarBreakHandler.pointerisdown");
        frames(1);
        EXPECT_TRUE(body(0).isKinematic());
        registry().call(pedal(), "CarBreakHandler.pointerisUp");
        G::GiveChance = true;
        frames(1);
        EXPECT_FALSE(car(0).get<VehicleController>()->driverControl());
        // The flag is static, so it is put back before the drive goes on and before the next
        // round.
        G::GiveChance = false;
        seconds(5);
        // Five seconds let the camera catch up. It should then be the follow distance behind the
        // car, compared in x and z because its height is a separate matter.
        const Vec3 behind = car(0).position() - car(0).forward() * follow().distance;
        EXPECT_NEAR(glm::distance(glm::vec2(object("FollowCamera").position().x,
                                            object("FollowCamera").position().z),
                                  glm::vec2(behind.x, behind.z)),
                    0.f, 0.05f)
            << "the camera chases car 0";

        const std::string line =
            "SelectedCar " + std::to_string(selected) + " has no car; using car 0";
        // The number of reports may vary from 1 to 4, but a further second of frames must not add
        // to it.
        const int reported = logCount(line);
        EXPECT_GE(reported, 1);
        EXPECT_LE(reported, 4) << "once per reader";
        seconds(1);
        EXPECT_EQ(logCount(line), reported) << "not once per frame";
        EXPECT_EQ(store.getInt(keys::SelectedCar), selected);
    }
}

}  // namespace
}  // namespace parkade::testing
