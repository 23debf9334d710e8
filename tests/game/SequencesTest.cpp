/*
 * Follows the win and lose sequences from the flag that starts them to their last effect. A test
 * stores saved values, loads a level, runs one frame so that start steps are done, and then sets
 * IsWin or IsLose by hand instead of driving a car. After that it steps time and compares log
 * lines, saved values, panels and the current scene. Waits are checked from both sides: shortly
 * before the expected moment nothing may have happened, and shortly after it everything must have.
 */
#include "LevelFixture.h"
#include "gamestate/GameFlags.h"
#include "gamestate/SavedKeys.h"
#include "platform/core/GameTime.h"

namespace parkade::testing {
namespace {

using G = GameControllerFlags;

class SequencesTest : public LevelFixture {};

TEST_F(SequencesTest, WinPaysUnlocksAndMovesOn) {
    struct Case {
        int level, unlock;
        int unlockAfter, sceneAfter;
    };
    // UnlockLevel grows only when the level played equals it: 7 against 7 gives 8, while 147
    // against 150 leaves 150. LevelNbr goes up by one in every row, even where the menu follows,
    // so 148 is saved as 149.
    const Case cases[] = {
        {0, 150, 150, kLevelScene},  // an old level: paid, nothing unlocked
        {147, 150, 150, kLevelScene},
        {148, 150, 150, kMenuScene},  // 149 is reached from the level select only
        {150, 150, 151, kMenuScene},
        {7, 7, 8, kLevelScene},  // the newest level unlocks exactly one more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("LevelNbr " + std::to_string(c.level) + " UnlockLevel " +
                     std::to_string(c.unlock));
        store.setInt(keys::UnlockLevel, c.unlock);
        store.setInt(keys::reward, 1000);
        load(c.level);
        frames(1);
        G::IsWin = true;
        // Taken after the fixture's own load, so that only a load made by the sequence changes the
        // count.
        const auto loadsBefore = engine.sceneLoads();

        // 3.9 s is 234 frames, just short of the 240 in four seconds; the 0.2 s below adds 12 and
        // passes the mark.
        seconds(3.9);
        EXPECT_EQ(logCount("After4"), 0);
        EXPECT_EQ(store.getInt(keys::reward), 1000) << "nothing is paid during the first wait";
        seconds(0.2);
        EXPECT_EQ(logCount("After4"), 1);
        EXPECT_EQ(store.getInt(keys::reward), 5000);
        EXPECT_EQ(store.getInt(keys::UnlockLevel), c.unlockAfter);
        EXPECT_EQ(store.getInt(keys::LevelNbr), c.level + 1);
        EXPECT_EQ(engine.sceneLoads(), loadsBefore);

        // The second wait starts near frame 240 and lasts about 60 more. These 48 frames end at
        // 294, before it is over, and the next 12 reach 306.
        seconds(0.8);
        EXPECT_EQ(logCount("After1"), 0);
        EXPECT_EQ(engine.sceneLoads(), loadsBefore);
        seconds(0.2);
        EXPECT_EQ(logCount("After1"), 1);
        EXPECT_EQ(engine.sceneLoads(), loadsBefore + 1);
        EXPECT_EQ(engine.sceneIndex(), c.sceneAfter);
        EXPECT_EQ(store.getInt(keys::reward), 5000) << "paid once";
    }
}

TEST_F(SequencesTest, LeavingDuringTheWinWaitPaysNothing) {
    store.setInt(keys::reward, 1000);
    load(3);
    frames(1);
    G::IsWin = true;
    seconds(2);
    registry().call(controller(), "GameController.HomeBtn");
    // Only about two seconds of the wait were left, so a sequence that survived the scene change
    // would have paid by now.
    seconds(5);
    EXPECT_EQ(engine.sceneIndex(), kMenuScene);
    EXPECT_EQ(store.getInt(keys::reward), 1000);
    EXPECT_EQ(store.getInt(keys::LevelNbr), 3);
    EXPECT_EQ(logCount("After4"), 0);
}

TEST_F(SequencesTest, PauseDuringTheWinWaitStillPaysAfterResume) {
    store.setInt(keys::reward, 0);
    load(3);
    frames(1);
    G::IsWin = true;
    seconds(1);
    registry().call(controller(), "GameController.PauseBtn");
    // One second of the wait is used and three remain. If paused time counted in full, these ten
    // seconds would have paid the reward; instead the 3.2 s after resuming complete the wait.
    seconds(10);
    EXPECT_FALSE(G::IsWin) << "the pause state drops the win effects";
    EXPECT_EQ(store.getInt(keys::reward), 0) << "frozen time stretches the wait";
    registry().call(controller(), "GameController.ResumeBtn");
    seconds(3.2);
    EXPECT_EQ(store.getInt(keys::reward), 4000);
    EXPECT_EQ(store.getInt(keys::LevelNbr), 4);
}

TEST_F(SequencesTest, LoseShowsThePanelOverFrozenTimeOnce) {
    store.setInt(keys::HasChance, 1);
    load();
    frames(1);
    // The builder leaves panels hidden, so these two are switched on first; otherwise the check
    // that losing hides them would prove nothing.
    object("Win").setActive(true);
    object("viewAdvertisement").setActive(true);
    G::IsLose = true;
    // 1.1 s must be too early and 1.3 s late enough, which places the lose delay between the two.
    seconds(1.1);
    EXPECT_FALSE(shown("Lose"));
    EXPECT_EQ(logCount("Loose"), 0);
    EXPECT_EQ(store.getInt(keys::HasChance), 1);

    G::IsWin = true;  // lose comes first, so this only waits for the lose sequence to clear it
    seconds(0.2);
    EXPECT_EQ(logCount("Loose"), 1);
    EXPECT_TRUE(shown("Lose"));
    for (const char* p : {"Win", "Pause", "Controls", "ChansePanel", "viewAdvertisement"})
        EXPECT_FALSE(shown(p)) << p;
    EXPECT_FALSE(G::IsPause || G::IsWin);
    EXPECT_TRUE(G::IsLose) << "the lose state stays";
    EXPECT_EQ(engine.timeScale(), kFrozenScale);
    EXPECT_TRUE(CameraHandler::pressing());
    EXPECT_EQ(store.getInt(keys::HasChance), 0) << "the next attempt may offer the chance again";

    // IsLose is still set during these five seconds, so this shows that a standing flag does not
    // start the sequence again.
    seconds(5);
    EXPECT_EQ(logCount("Loose"), 1);
    EXPECT_EQ(engine.runningSequences(), 0u);
}

TEST_F(SequencesTest, PauseDuringTheLoseDelayStillShowsTheLosePanelAfterResume) {
    load();
    frames(1);
    G::IsLose = true;
    seconds(0.5);
    registry().call(controller(), "GameController.PauseBtn");
    seconds(3);
    EXPECT_FALSE(G::IsLose) << "the pause state clears it";
    EXPECT_FALSE(shown("Lose"));
    registry().call(controller(), "GameController.ResumeBtn");
    // Together with the half second before the pause this makes 1.0 s, still short of the delay.
    // The loop below then goes frame by frame, 30 at most, so the checks see the level right after
    // the panel appears.
    seconds(0.5);
    EXPECT_EQ(logCount("Loose"), 0);
    // The sequence started before the pause runs on to its end.
    for (int i = 0; i < 30 && logCount("Loose") == 0; ++i) frames(1);
    EXPECT_EQ(logCount("Loose"), 1);
    EXPECT_TRUE(shown("Lose"));
    EXPECT_EQ(engine.timeScale(), kFrozenScale);
    EXPECT_EQ(store.getInt(keys::HasChance), 0);
    // And it stays up: the player needs its buttons to leave the frozen level.
    frames(30);
    EXPECT_TRUE(shown("Lose"));
    // The pause had cleared this flag and the test does not set it again, so the sequence itself
    // must raise it when it ends.
    EXPECT_TRUE(G::IsLose);
}

TEST_F(SequencesTest, RetryFromTheLosePanelOffersTheChanceAgain) {
    // The stored 1 would rule out another chance; losing sets it to 0, and the contact after the
    // retry must then lead to GiveChance instead of a loss.
    store.setInt(keys::HasChance, 1);
    load();
    frames(1);
    G::IsLose = true;
    seconds(1.3);
    ASSERT_TRUE(shown("Lose"));
    registry().call(controller(), "GameController.RetrtBtn");
    frames(2);
    EXPECT_EQ(engine.timeScale(), 1.f);
    EXPECT_FALSE(shown("Lose"));
    collision(0).onContactBegin({&obstacle("Wall", "Obstacle"), "Obstacle"});
    seconds(1.2);
    EXPECT_TRUE(G::GiveChance);
    EXPECT_FALSE(G::IsLose);
}

TEST_F(SequencesTest, WinAndLossAreReportedOnceForTheLevelPlayed) {
    withAnalytics();
    load(128);
    frames(1);
    G::IsWin = true;
    // Long enough for the four-second wait, but not for the second wait that ends in a scene load.
    seconds(4.5);
    EXPECT_EQ(events(), std::vector<std::string>{"parkinggame_lvlcomp129"})
        << "reported for the level won, before LevelNbr moves on";

    // Event names count levels from one, so saved level 128 reports 129 and level 3 reports 4. The
    // service belongs to the fixture and outlives the load, so the list below still starts with
    // the win.
    load(3);
    frames(1);
    G::IsLose = true;
    seconds(4);
    EXPECT_EQ(events(), (std::vector<std::string>{"parkinggame_lvlcomp129", "lvllose4"}));
}

}  // namespace
}  // namespace parkade::testing
