/*
 * Checks how the controller turns global flags and button calls into panels, time scale, scene
 * loads and saved keys. Control reaches it in two ways: flags raised before a frame, from which it
 * picks one state by a fixed precedence, and operations called by name through the registry, whose
 * effects are read straight after the call. The flags are static and outlive a scene, so a test
 * that sets them first loads a level and runs a frame, which lowers those left over; only the test
 * of level start itself raises them beforehand.
 */
#include <optional>
#include <vector>

#include "LevelFixture.h"
#include "gamestate/GameFlags.h"
#include "gamestate/SavedKeys.h"
#include "platform/core/GameTime.h"
#include "platform/ui/Widget.h"

namespace parkade::testing {
namespace {

using G = GameControllerFlags;
using P = CarPositionFlags;

class GameControllerTest : public LevelFixture {
protected:
    // All four panels are compared on each call, so a caller states what must be hidden as well as
    // what must show. The settings panel, Controls, is not among them and is checked apart.
    void expectPanels(bool pause, bool win, bool lose, bool chance) {
        EXPECT_EQ(shown("Pause"), pause);
        EXPECT_EQ(shown("Win"), win);
        EXPECT_EQ(shown("Lose"), lose);
        EXPECT_EQ(shown("ChansePanel"), chance);
    }
};

// The names stand in order of precedence, but the choice is made by the chain of conditions in the
// test below and not by these values.
enum class State { Chance, Pause, Lose, Win, Play };

// Every combination of the four state flags, with every panel up beforehand so that hiding shows.
TEST_F(GameControllerTest, OneStatePerFrameByPrecedenceChancePauseLoseWinPlay) {
    for (int mask = 0; mask < 16; ++mask) {
        // Bits 0 to 3 carry chance, pause, lose and win. Mask 6 raises pause and lose together and
        // expects pause, which comes earlier; mask 0 raises none and expects play.
        const bool chance = mask & 1, pause = mask & 2, lose = mask & 4, win = mask & 8;
        const State expected = chance  ? State::Chance
                               : pause ? State::Pause
                               : lose  ? State::Lose
                               : win   ? State::Win
                                       : State::Play;
        SCOPED_TRACE("GiveChance " + std::to_string(chance) + " IsPause " + std::to_string(pause) +
                     " IsLose " + std::to_string(lose) + " IsWin " + std::to_string(win));
        load();
        frames(1);
        // The panels go up after the first frame because level start hides some of them and would
        // undo this.
        for (const char* p : {"Pause", "Win", "Lose", "ChansePanel", "Controls"})
            object(p).setActive(true);
        G::GiveChance = chance;
        G::IsPause = pause;
        G::IsLose = lose;
        G::IsWin = win;
        const std::size_t sequencesBefore = engine.runningSequences();
        frames(1);

        const bool sequenceStarted = engine.runningSequences() == sequencesBefore + 1;
        switch (expected) {
            case State::Chance:
                expectPanels(false, false, false, true);
                EXPECT_FALSE(shown("Controls"));
                // Win and lose are lowered here, not just passed over, so neither state can follow
                // from an old flag once the offer ends. The pause state does the same.
                EXPECT_FALSE(G::IsWin || G::IsLose);
                EXPECT_TRUE(body(0).isKinematic()) << "held although the pedal is released";
                EXPECT_FALSE(car(0).get<VehicleController>()->driverControl());
                EXPECT_TRUE(CameraHandler::pressing());
                EXPECT_EQ(engine.timeScale(), 1.f) << "the chance offer does not freeze time";
                EXPECT_FALSE(sequenceStarted);
                break;
            case State::Pause:
                expectPanels(true, false, false, false);
                // Controls was put up beforehand, so pausing has to close an open settings panel,
                // while the play state leaves it alone.
                EXPECT_FALSE(shown("Controls"));
                EXPECT_FALSE(G::IsWin || G::IsLose);
                EXPECT_EQ(engine.timeScale(), kFrozenScale);
                EXPECT_TRUE(CameraHandler::pressing());
                EXPECT_FALSE(sequenceStarted);
                break;
            case State::Lose:
                expectPanels(true, true, true, true);  // the lose sequence shows it later
                EXPECT_FALSE(shown("fires"));
                EXPECT_TRUE(sequenceStarted);
                break;
            case State::Win:
                EXPECT_TRUE(shown("fires") && shown("cam2") && shown("WinMusic"));
                EXPECT_FALSE(object("camera1").get<Camera>()->enabled);
                EXPECT_FALSE(object("camera1").get<AudioListener>()->enabled);
                EXPECT_TRUE(sequenceStarted);
                break;
            case State::Play:
                expectPanels(false, false, false, false);
                EXPECT_TRUE(shown("Controls")) << "the play state leaves the settings panel up";
                EXPECT_FALSE(sequenceStarted);
                break;
        }
        // Driver control may be missing in the chance state only. This line does not demand that
        // it is missing there; the chance case above does.
        EXPECT_TRUE(car(0).get<VehicleController>()->driverControl() || expected == State::Chance);
    }
}

TEST_F(GameControllerTest, WinAndLoseSequencesStartOncePerLevel) {
    load();
    frames(1);
    G::IsWin = true;
    // The flag stays up for all 30 frames, so a controller that started a sequence on each of them
    // would push the count far above 1. The same count after the second load also shows that the
    // win sequence did not live on into the new scene.
    frames(30);
    EXPECT_EQ(engine.runningSequences(), 1u) << "one win sequence however long IsWin holds";
    load();
    frames(1);
    G::IsLose = true;
    frames(30);
    EXPECT_EQ(engine.runningSequences(), 1u) << "one lose sequence however long IsLose holds";
}

TEST_F(GameControllerTest, LevelStartPreparesTheScene) {
    // Flags and time scale are upset before the load because they outlive it, while the panels
    // belong to the new scene and can only be changed after it. Clearing all of this is then left
    // to the first frame.
    G::IsPause = G::IsWin = G::IsLose = G::GiveChance = G::viewad = true;
    G::skip = G::resume = G::poor1 = G::poor2 = true;
    engine.setTimeScale(kFrozenScale);
    load(41);
    for (const char* p : {"loadinnext", "Controls", "ChansePanel"}) object(p).setActive(true);
    for (const char* p : {"poorpannel1", "poorpannel2"}) object(p).setActive(false);
    frames(1);

    // Levels are counted from 0 but shown from 1, so level 41 reads "42".
    EXPECT_EQ(object("lvlnumber").get<ui::Label>()->text, "42");
    EXPECT_FALSE(G::IsPause || G::IsWin || G::IsLose || G::GiveChance || G::viewad);
    EXPECT_FALSE(G::skip || G::resume || G::poor1 || G::poor2);
    EXPECT_FALSE(shown("poorpannel1") || shown("poorpannel2"))
        << "poor flags of the previous scene are dropped, not shown";
    EXPECT_FALSE(shown("loadinnext"));
    EXPECT_FALSE(shown("Controls"));
    EXPECT_FALSE(shown("ChansePanel")) << "a level always starts without the chance offer";
    EXPECT_EQ(engine.timeScale(), 1.f);
}

TEST_F(GameControllerTest, CarColourIsCreatedOnlyWhenAbsent) {
    load();
    frames(1);
    // The store begins without the key, so level start has to create it as 0. The second half
    // stores 3 before loading; a start that wrote its default regardless would turn that back into
    // 0.
    EXPECT_TRUE(store.hasKey(keys::CarColor));
    EXPECT_EQ(store.getInt(keys::CarColor), 0);
    EXPECT_EQ(bodyColour(0), kGrey) << "colour 0 keeps the body's own colour";

    store.setInt(keys::CarColor, 3);
    load(0, 1);
    frames(1);
    EXPECT_EQ(store.getInt(keys::CarColor), 3);
    EXPECT_EQ(bodyColour(1), glm::vec4(237, 23, 0, 255) / 255.f);
    EXPECT_EQ(bodyColour(0), kGrey) << "only the selected car's body";
}

TEST_F(GameControllerTest, VibrationToggleShowsOneFace) {
    struct Case {
        std::optional<int> stored;
        bool onShown;
    };
    // An absent key and 0 both mean on, and other values, such as 7, mean off. The absent case has
    // to come first: the store keeps its values from one load to the next, and nothing here
    // removes the key again.
    for (const Case c : {Case{std::nullopt, true}, Case{0, true}, Case{1, false}, Case{7, false}}) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        if (c.stored) store.setInt(keys::Vibration, *c.stored);
        load();
        frames(1);
        EXPECT_EQ(shown("VibrationOn"), c.onShown);
        EXPECT_EQ(shown("VibrationOff"), !c.onShown);
    }
}

TEST_F(GameControllerTest, OneFramePanelsShowAndClearTheirFlag) {
    load();
    frames(1);
    struct Case {
        bool* flag;
        const char* panel;
    };
    for (const Case c : {Case{&G::poor1, "poorpannel1"}, Case{&G::poor2, "poorpannel2"},
                         Case{&G::viewad, "viewAdvertisement"}}) {
        SCOPED_TRACE(c.panel);
        // The panel is hidden first so that finding it up can only be the frame's doing.
        object(c.panel).setActive(false);
        *c.flag = true;
        G::GiveChance = true;  // shown whatever state follows
        frames(1);
        EXPECT_TRUE(shown(c.panel));
        EXPECT_FALSE(*c.flag);
        G::GiveChance = false;
    }
}

// Flags the buttons raise or clear, as bits.
enum Bit : unsigned {
    kPause = 1,
    kWin = 2,
    kLose = 4,
    kChance = 8,
    kResume = 16,
    kSkip = 32,
    kChanceGiven = 64,
    kPoint1 = 128,
    kPoint2 = 256,
};
// The order has to match the values of Bit, as entry i is read and written as bit i: GiveChance at
// index 3 goes with kChance, which is 8. A flag put into the middle of one list alone would pair
// every later bit with the wrong flag.
bool* const kFlagBits[] = {&G::IsPause,       &G::IsWin,         &G::IsLose,
                           &G::GiveChance,    &G::resume,        &G::skip,
                           &P::IsChanceGiven, &P::Ispoint1trger, &P::Ispoint2trger};

// Every flag is written, not just those named: 10 raises entries 1 and 3, IsWin and GiveChance,
// and lowers the rest.
void setFlags(unsigned bits) {
    for (std::size_t i = 0; i < std::size(kFlagBits); ++i) *kFlagBits[i] = bits & (1u << i);
}
// Gathers all the flags into one number, so that a single comparison also catches a flag that an
// operation should have left alone.
unsigned flags() {
    unsigned bits = 0;
    for (std::size_t i = 0; i < std::size(kFlagBits); ++i) bits |= *kFlagBits[i] ? 1u << i : 0u;
    return bits;
}

// What an empty field means differs. Without kinematic or pressing that switch is not checked, but
// without timeScale the scale must stay as it was set before the call, and without loads no scene
// may be pending. Flags named in neither raises nor clears must keep their value.
struct ButtonCase {
    const char* op;
    unsigned raises = 0, clears = 0;
    std::optional<bool> kinematic = {};
    std::optional<bool> pressing = {};
    std::optional<float> timeScale = {};
    std::optional<int> loads = {};
    std::vector<const char*> shows = {}, hides = {};
    std::vector<std::pair<const char*, int>> keys = {};
};

// Each operation runs twice through the registry, from all flags down and from all flags up,
// with every switch it should set starting the other way.
TEST_F(GameControllerTest, ButtonOperations) {
    const float frozen = kFrozenScale;
    const ButtonCase cases[] = {
        {.op = "PauseBtn", .raises = kPause, .kinematic = true, .timeScale = frozen},
        {.op = "ResumeBtn",
         .clears = kPause | kWin | kLose,
         .kinematic = false,
         .pressing = false,
         .timeScale = 1.f},
        {.op = "RetrtBtn",
         .clears = kChanceGiven | kPoint1 | kPoint2,
         .pressing = false,
         .timeScale = 1.f,
         .loads = kLevelScene,
         .keys = {{"HasChance", 1}}},
        {.op = "HomeBtn",
         .timeScale = 1.f,
         .loads = kMenuScene,
         .keys = {{"LevelNbr", 5}, {"IsNextLevel", 0}}},
        {.op = "homewin", .timeScale = 1.f, .loads = kMenuScene, .keys = {{"IsNextLevel", 1}}},
        {.op = "NextBtn", .timeScale = 1.f, .loads = kMenuScene, .keys = {{"LevelNbr", 6}}},
        {.op = "SettingBtn",
         .kinematic = true,
         .pressing = true,
         .timeScale = frozen,
         .shows = {"Controls"}},
        {.op = "SettingClose",
         .kinematic = false,
         .pressing = false,
         .timeScale = 1.f,
         .hides = {"Controls"}},
        {.op = "vibrationOnbtn",
         .shows = {"VibrationOff"},
         .hides = {"VibrationOn"},
         .keys = {{"Vibration", 1}}},
        {.op = "vibrationOffbtn",
         .shows = {"VibrationOn"},
         .hides = {"VibrationOff"},
         .keys = {{"Vibration", 0}}},
        {.op = "SkipChance",
         .raises = kLose,
         .clears = kChance | kWin | kPause,
         .hides = {"ChansePanel"}},
        {.op = "watchVideoContinue", .raises = kResume},
        {.op = "skipLevel", .raises = kSkip},
    };
    // With nine flags this is 512 - 1 = 511, one set bit for each entry of kFlagBits.
    const unsigned all = (1u << std::size(kFlagBits)) - 1;
    for (const ButtonCase& c : cases) {
        for (const unsigned before : {0u, all}) {
            SCOPED_TRACE(std::string(c.op) + (before ? " from all flags up" : " from all down"));
            // The table counts on level 5 and car 2: HomeBtn is expected to store LevelNbr as 5
            // and NextBtn as 6, and the body checks look at car 2.
            load(5, 2);
            frames(1);
            // The keys are set after the first frame so that level start cannot alter them. The -1
            // is neither of the values the vibration buttons write, so a button that stored
            // nothing would fail. HasChance begins at 1 and must still be 1 after a retry, so a
            // spent chance is not handed back.
            store.setInt(keys::HasChance, 1);
            store.setInt(keys::IsNextLevel, 0);
            store.setInt(keys::Vibration, -1);
            // All four bodies start in the state opposite to the expected one. The selected car
            // then has to change, and car 1, still in the opposite state, shows that the others
            // were left alone.
            for (int i = 0; i < 4; ++i) body(i).setKinematic(!c.kinematic.value_or(false));
            CameraHandler::setPressing(!c.pressing.value_or(false));
            // A scale of 0.5 is neither the normal nor the frozen one, so both setting the scale
            // and leaving it alone can be told from the result.
            engine.setTimeScale(0.5f);
            for (const char* p : c.shows) object(p).setActive(false);
            for (const char* p : c.hides) object(p).setActive(true);
            // The flags come last and no frame runs before the call or the checks. A frame with
            // these flags up would let the controller enter a state and change panels, flags and
            // time scale by itself.
            setFlags(before);

            registry().call(controller(), std::string("GameController.") + c.op);

            // Clearing comes before raising. SkipChance with all flags up takes 8, 2 and 1 from
            // 511, which leaves 500 with the 4 of kLose already in it; from no flags it gives 4.
            EXPECT_EQ(flags(), (before & ~c.clears) | c.raises);
            if (c.kinematic) {
                EXPECT_EQ(body(2).isKinematic(), *c.kinematic) << "the selected car";
                EXPECT_NE(body(1).isKinematic(), *c.kinematic) << "other cars untouched";
            }
            if (c.pressing) {
                EXPECT_EQ(CameraHandler::pressing(), *c.pressing);
            }
            EXPECT_EQ(engine.timeScale(), c.timeScale.value_or(0.5f));
            EXPECT_EQ(engine.pendingScene(), c.loads);
            for (const char* p : c.shows) EXPECT_TRUE(shown(p)) << p;
            for (const char* p : c.hides) EXPECT_FALSE(shown(p)) << p;
            for (auto [key, value] : c.keys) EXPECT_EQ(store.getInt(key), value) << key;
        }
    }
}

TEST_F(GameControllerTest, CancelPoorHidesTheVideoPanelThatIsUp) {
    struct Case {
        bool first, second;
        bool firstAfter, secondAfter;
    };
    // One call hides one panel, and the first goes before the second: with both up the second
    // stays, and it is hidden only when it is up alone. With neither up the call changes nothing.
    for (const Case c : {Case{true, true, false, true}, Case{true, false, false, false},
                         Case{false, true, false, false}, Case{false, false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.first) + std::to_string(c.second));
        load();
        frames(1);
        object("poorpannel1").setActive(c.first);
        object("poorpannel2").setActive(c.second);
        registry().call(controller(), "GameController.cancelpoorP");
        EXPECT_EQ(shown("poorpannel1"), c.firstAfter);
        EXPECT_EQ(shown("poorpannel2"), c.secondAfter);
    }
}

TEST_F(GameControllerTest, ChangeColorPaintsTheSelectedBodyFromTheTable) {
    // An empty entry stands for a number that is stored without repainting the body. The others
    // are given in steps of 0 to 255 and scaled to the range 0 to 1, so 35 becomes about 0.137.
    const std::optional<glm::vec4> table[] = {
        std::nullopt,                          // 0: keeps what the body has
        glm::vec4(35, 107, 150, 255) / 255.f,  //
        glm::vec4(5, 158, 42, 255) / 255.f,    //
        glm::vec4(237, 23, 0, 255) / 255.f,    //
        glm::vec4(214, 120, 0, 255) / 255.f,   //
        glm::vec4(5, 73, 2, 255) / 255.f,      //
        std::nullopt,                          // 6: stored, changes nothing
    };
    load(0, 3);
    frames(1);
    const glm::vec4 earlier = *table[2];
    for (int value = 0; value < static_cast<int>(std::size(table)); ++value) {
        SCOPED_TRACE(value);
        // Colour 2 is painted before each value so that the body starts from a known colour. For 0
        // and 6, changing nothing then means still showing colour 2, not the grey it was built
        // with.
        registry().call(controller(), "GameController.ChangeColor", 2);
        registry().call(controller(), "GameController.ChangeColor", value);
        EXPECT_EQ(store.getInt(keys::CarColor), value);
        EXPECT_EQ(bodyColour(3), table[value].value_or(earlier));
        EXPECT_EQ(bodyColour(0), kGrey);
    }
}

TEST_F(GameControllerTest, PauseOverTheChanceOfferFreezesButKeepsTheOffer) {
    load();
    frames(1);
    G::GiveChance = true;
    frames(1);
    // The button raises IsPause and freezes time itself, while GiveChance stays up. The next frame
    // still picks the chance state by precedence, so the offer remains, the pause panel stays
    // hidden, and that state must not put the time scale back to 1.
    registry().call(controller(), "GameController.PauseBtn");
    frames(1);
    EXPECT_TRUE(G::IsPause);
    EXPECT_EQ(engine.timeScale(), kFrozenScale);
    EXPECT_TRUE(shown("ChansePanel"));
    EXPECT_FALSE(shown("Pause"));
}

}  // namespace
}  // namespace parkade::testing
