/*
 * Checks that the level's objects and operations can be reached by the text names registered for
 * them. SetUp loads the default level and runs one frame, so start steps are done before a test
 * looks anything up. The first test resolves fields through the registry into lists of objects and
 * compares their names with those the fixture's builder gave out. The second looks operations up
 * without running them, apart from one call that has to be refused.
 */
#include "LevelFixture.h"

namespace parkade::testing {
namespace {

class LevelClassesTest : public LevelFixture {
protected:
    void SetUp() override {
        load();
        frames(1);
    }
    // The object names a field leads to, in list order.
    std::vector<std::string> names(Behaviour& owner, const std::string& field) {
        std::vector<std::string> out;
        const auto objects = registry().readField(owner, field);
        // A failed read becomes a one-entry list naming the field, so the comparison prints which
        // field was missing.
        if (!objects) return {"<no field " + field + ">"};
        for (SceneObject* o : *objects) out.push_back(o ? o->name() : "<null>");
        return out;
    }
};

// What a scenario reaches by name (`expect active GameController.ChansePanel true`).
TEST_F(LevelClassesTest, ObjectFieldsAreReachableByName) {
    using V = std::vector<std::string>;
    // The builder gives each of these objects the name of the field that holds it, so one string
    // serves as both the path and the expected entry.
    for (const char* panel : {"Pause", "Win", "Lose", "ChansePanel", "Controls", "VibrationOn",
                              "VibrationOff", "viewAdvertisement", "fires", "camera1", "cam2",
                              "loadinnext", "poorpannel1", "poorpannel2", "WinMusic", "lvlnumber"})
        EXPECT_EQ(names(controller(), std::string("GameController.") + panel), V{panel});
    const V cars{"Car0", "Car1", "Car2", "Car3"};
    EXPECT_EQ(names(controller(), "GameController.Car"), cars);
    EXPECT_EQ(names(controller(), "GameController.Car_body"),
              (V{"Car0Body", "Car1Body", "Car2Body", "Car3Body"}));
    EXPECT_EQ(names(placement(), "CarPosition.Car"), cars);
    EXPECT_EQ(names(pedal(), "CarBreakHandler.cars"), cars);
    EXPECT_EQ(names(follow(), "SmoothFollow.target"), cars);
    // at() throws on a short list, so index 150 also proves that the list reaches the last of the
    // 151 layouts.
    EXPECT_EQ(names(placement(), "CarPosition.levels").at(150), "Level150");
    EXPECT_EQ(names(placement(), "CarPosition.LevelCarPositions").at(2), "Start2");
    EXPECT_EQ(names(placement(), "CarPosition.CarLose1Positions").at(2), "Restart1_2");
    EXPECT_EQ(names(placement(), "CarPosition.CarLose2Positions").at(2), "Restart2_2");
    Behaviour& drums = *object("Level0").get<drumok>();
    EXPECT_EQ(names(drums, "drumok.drum1"), V{"DrumA_0"});
    EXPECT_EQ(names(drums, "drumok.drum2"), V{"DrumB_0"});
}

TEST_F(LevelClassesTest, ButtonOperationsTakeTheirArgumentKind) {
    for (const char* op : {"PauseBtn", "ResumeBtn", "RetrtBtn", "HomeBtn", "homewin", "NextBtn",
                           "SettingBtn", "SettingClose", "vibrationOnbtn", "vibrationOffbtn",
                           "SkipChance", "watchVideoContinue", "skipLevel", "cancelpoorP"}) {
        const auto* found = registry().findOperation(std::string("GameController.") + op);
        ASSERT_NE(found, nullptr) << op;
        EXPECT_EQ(found->arg, ArgKind::None) << op;
    }
    ASSERT_NE(registry().findOperation("GameController.ChangeColor"), nullptr);
    EXPECT_EQ(registry().findOperation("GameController.ChangeColor")->arg, ArgKind::Int);
    // An Int operation called without its argument has to throw rather than run on a default
    // value.
    EXPECT_THROW(registry().call(controller(), "GameController.ChangeColor"), RegistryError);
    for (const char* op : {"CarPosition.ResetCarPosition", "CarBreakHandler.pointerisdown",
                           "CarBreakHandler.pointerisUp"})
        EXPECT_NE(registry().findOperation(op), nullptr) << op;
}

}  // namespace
}  // namespace parkade::testing
