// Rewarded videos: which network shows, the grant routine, the no-video flags and the Prime
// handlers, against the stand-ins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "gamestate/GameFlags.h"
#include "gamestate/SavedKeys.h"

namespace parkade::testing {
namespace {

using G = GameControllerFlags;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

enum class Network { Vista, Prime };

std::string networkName(Network n) {
    return n == Network::Vista ? "Vista" : "Prime";
}

// A started game with both rewarded videos available; `use` picks which one a request gets.
class Rewarded : public ::testing::Test {
protected:
    // The three frames let the loads begun at launch complete. If the Prime video still isn't
    // loaded, the fatal assertion keeps the test body from running on a false premise.
    void SetUp() override {
        w.launch();
        w.run(3);
        ASSERT_TRUE(w.manager().rewardBasedVideo->isLoaded());
    }
    // Changes just Vista's readiness. Prime stays loaded from SetUp, so a request falls through to
    // it once Vista has nothing ready.
    void use(Network network) { w.vista.setReady("rewardedVideo", network == Network::Vista); }
    // Asks for a video and runs until its outcome has been acted on and a scene load applied.
    void watch() {
        w.manager().ShowRewardedVistaADS();
        w.run(6);
    }
    void noVideoAnywhere() {
        w.vista.setReady("rewardedVideo", false);
        w.prime.setLoaded("rewarded", false);
    }
    AdsWorld w;
};

// The first request must go to Vista although both networks have a video. The second, with Vista
// not ready, must reach Prime, which shows that the order is a preference and not a fixed choice.
TEST_F(Rewarded, VistaGoesFirstEvenWithAPrimeVideoLoaded) {
    w.manager().ShowRewardedVistaADS();
    EXPECT_EQ(w.vista.shows("rewardedVideo"), 1);
    EXPECT_EQ(w.prime.shows("rewarded"), 0);
    use(Network::Prime);
    w.manager().ShowRewardedVistaADS();
    EXPECT_EQ(w.prime.shows("rewarded"), 1);
}

class Grant : public Rewarded, public ::testing::WithParamInterface<Network> {
protected:
    // The base SetUp must come first, since it launches the game that use() then adjusts.
    void SetUp() override {
        Rewarded::SetUp();
        use(GetParam());
    }
};

// G::resume is the request here. The other level flags are raised as well, to show that the grant
// clears them along with it, and scene 2 is the level being loaded again.
TEST_P(Grant, SecondChanceClearsTheLevelFlagsReloadsTheLevelAndUnfreezesTime) {
    G::resume = G::GiveChance = G::IsLose = G::IsWin = G::IsPause = true;
    w.engine.setTimeScale(kFrozenScale);
    w.manager().ShowRewardedVistaADS();
    // Frozen time must not hold the video back: the stand-ins count frames.
    w.run(6);
    EXPECT_FALSE(G::resume || G::GiveChance || G::IsLose || G::IsWin || G::IsPause);
    EXPECT_TRUE(CarPositionFlags::IsChanceGiven);
    EXPECT_EQ(w.engine.sceneIndex(), 2);
    EXPECT_FLOAT_EQ(w.engine.timeScale(), 1.0f);
    // A paid request must not also raise its no-video flag.
    EXPECT_FALSE(G::poor1);
}

// The saved 700 becomes 5700. Prime is set to report 250 coins, so a grant that used the network's
// amount would end at 950.
TEST_P(Grant, CashAddsExactly5000WhateverTheNetworkReports) {
    w.prime.setReward("coins", 250);
    w.store.setInt(keys::reward, 700);
    CarSelectionFlags::GiveCash = true;
    watch();
    EXPECT_EQ(w.store.getInt(keys::reward), 5700);
    EXPECT_FALSE(CarSelectionFlags::GiveCash);
    EXPECT_FALSE(CarSelectionFlags::poor);
    // Only the Vista path writes these lines.
    const int vista = GetParam() == Network::Vista ? 1 : 0;
    EXPECT_EQ(w.logCount("cash given"), vista);
    EXPECT_EQ(w.logCount("reward given"), vista);
    EXPECT_EQ(w.logCount("show"), vista);
}

TEST_P(Grant, ACashRequestDoesNotLoadAScene) {
    CarSelectionFlags::GiveCash = true;
    // Scene 3 is neither the level nor the menu, so an unwanted load of either would show. The
    // single frame applies this load before the video is requested.
    w.engine.loadScene(3);
    w.run(1);
    watch();
    EXPECT_EQ(w.engine.sceneIndex(), 3);
}

INSTANTIATE_TEST_SUITE_P(BothNetworks, Grant, ::testing::Values(Network::Vista, Network::Prime),
                         [](const auto& info) { return networkName(info.param); });

// Saved level and unlocked level before the video, then the expected values of both and the scene
// after it, where 2 is the level scene and 1 the menu.
struct SkipCase {
    int level, unlocked;
    int wantLevel, wantUnlocked, wantScene;
};

void PrintTo(const SkipCase& c, std::ostream* os) {
    *os << "LevelNbr " << c.level << ", UnlockLevel " << c.unlocked;
}
void PrintTo(Network n, std::ostream* os) {
    *os << networkName(n);
}

class Skip : public Rewarded,
             public ::testing::WithParamInterface<std::tuple<SkipCase, Network>> {};

// The level goes up by one; the unlocked level follows just when the two were equal. So 5 and 5
// become 6 and 6, while 3 and 7 become 4 and 7, because level 4 was open already.
TEST_P(Skip, AdvancesTheLevelUnlocksWhenAtTheFrontAndLoadsTheNextLevelOrTheMenu) {
    const auto& [c, network] = GetParam();
    use(network);
    w.store.setInt(keys::LevelNbr, c.level);
    w.store.setInt(keys::UnlockLevel, c.unlocked);
    G::skip = true;
    watch();
    EXPECT_FALSE(G::skip);
    EXPECT_FALSE(G::poor2);
    EXPECT_EQ(w.store.getInt(keys::LevelNbr), c.wantLevel);
    EXPECT_EQ(w.store.getInt(keys::UnlockLevel), c.wantUnlocked);
    EXPECT_EQ(w.engine.sceneIndex(), c.wantScene);
}

// Five cases on two networks give ten tests. Level 147 moves to 148 and still loads scene 2, while
// 148 moves to 149 and goes to the menu. The last row does so with 150 unlocked, so the level
// decides the scene and not the unlocked level.
INSTANTIATE_TEST_SUITE_P(Table, Skip,
                         ::testing::Combine(::testing::Values(SkipCase{5, 5, 6, 6, 2},
                                                              SkipCase{3, 7, 4, 7, 2},
                                                              SkipCase{147, 147, 148, 148, 2},
                                                              SkipCase{148, 148, 149, 149, 1},
                                                              SkipCase{148, 150, 149, 150, 1}),
                                            ::testing::Values(Network::Vista, Network::Prime)),
                         [](const auto& info) {
                             const SkipCase& c = std::get<0>(info.param);
                             return "level" + std::to_string(c.level) + "unlocked" +
                                    std::to_string(c.unlocked) +
                                    networkName(std::get<1>(info.param));
                         });

TEST_F(Rewarded, ASecondDeliveryOfTheSameOutcomePaysNothing) {
    AllAdsFunctions& m = w.manager();
    w.store.setInt(keys::LevelNbr, 10);
    w.store.setInt(keys::UnlockLevel, 10);
    G::skip = true;
    CarSelectionFlags::GiveCash = true;
    // Calls the handlers directly, giving four deliveries with two requests pending. The first one
    // pays both the skip and the cash and clears their flags, so the other three find nothing to
    // pay: 5000 once, and level 10 to 11 once.
    for (int i = 0; i < 2; ++i) {
        m.OnVistaAdsDidFinish("rewardedVideo", services::ShowResult::Finished);
        m.HandleRewardBasedVideoRewarded("coins", 1);
    }
    EXPECT_EQ(w.store.getInt(keys::reward), 5000);
    EXPECT_EQ(w.store.getInt(keys::LevelNbr), 11);
    EXPECT_EQ(w.store.getInt(keys::UnlockLevel), 11);
    EXPECT_EQ(w.logCount("cash given"), 1);
}

TEST_F(Rewarded, APrimeRewardWritesGetRewardToStorageEvenWithNoRequestPending) {
    use(Network::Prime);
    w.manager().showPrimeVistaInterstital();  // a Prime video shown by a chained operation
    w.run(6);
    EXPECT_EQ(w.store.getString(keys::GetReward), "true");
    // A dirty count of zero means nothing was written to the store after the flush, which rules
    // out a payment made behind it.
    EXPECT_EQ(w.store.dirtyCount(), 0u);  // flushed, and nothing was paid after the flush
    EXPECT_FALSE(w.store.hasKey(keys::reward));
    EXPECT_EQ(w.engine.sceneIndex(), 0);
    // A second store opened on the same file sees just what was flushed, so this proves that the
    // value reached the disk and not merely the live store.
    SavedState reopened(w.dir / "save.db", {});
    EXPECT_EQ(reopened.getString(keys::GetReward), "true");
}

TEST_F(Rewarded, GetRewardIsFlushedBeforeTheRewardIsPaid) {
    use(Network::Prime);
    CarSelectionFlags::GiveCash = true;
    watch();
    SavedState reopened(w.dir / "save.db", {});
    EXPECT_EQ(reopened.getString(keys::GetReward), "true");
    // The file holds GetReward but no reward, while the live store has the 5000. That fixes the
    // order: the flush comes first and the payment is written after it.
    EXPECT_FALSE(reopened.hasKey(keys::reward));
    EXPECT_EQ(w.store.getInt(keys::reward), 5000);
}

// A close without a reward is not treated as "no video": the request stays set, poor1 stays down
// and nothing is granted. The close handler does load the next video, so a later request can be
// served.
TEST_F(Rewarded, APrimeVideoClosedWithoutARewardLeavesTheRequestAndLoadsTheNextVideo) {
    use(Network::Prime);
    w.prime.setOutcome(services::PrimeOutcome::Closed);
    // Drops the load counted at start-up, so the 1 expected below is the reload after the close.
    w.prime.resetCounters();
    G::resume = true;
    watch();
    EXPECT_TRUE(G::resume);
    EXPECT_FALSE(G::poor1);
    EXPECT_FALSE(w.store.hasKey(keys::GetReward));
    EXPECT_EQ(w.logCount("HandleRewardBasedVideoClosed event received"), 1);
    EXPECT_EQ(w.prime.loads("rewarded"), 1);
    EXPECT_TRUE(w.manager().rewardBasedVideo->isLoaded());
    EXPECT_EQ(w.engine.sceneIndex(), 0);
}

// Attaching the handlers again on a show or reload would make the log counts grow faster than the
// number of videos. The checks sit inside the loop, so the first round with a duplicate stops the
// test.
TEST_F(Rewarded, HandlersAreAttachedOnceSoEachEventIsHandledOnceOverManyCloses) {
    use(Network::Prime);
    for (int i = 1; i <= 5; ++i) {
        w.manager().ShowPrimeVideo();
        // Long enough for the video to close and its reload to complete, so the next round finds a
        // loaded video to show.
        w.run(8);
        ASSERT_EQ(w.logCount("HandleRewardBasedVideoOpened event received"), i);
        ASSERT_EQ(w.logCount("HandleRewardBasedVideoStarted event received"), i);
        ASSERT_EQ(w.logCount("HandleRewardBasedVideoClosed event received"), i);
        // The start-up's load plus one reload per close.
        ASSERT_EQ(w.logCount("HandleRewardBasedVideoLoaded event received."), i + 1);
    }
    EXPECT_EQ(w.prime.shows("rewarded"), 5);
}

// When nothing is loaded, the call just starts a load. The caller has to ask again once it has
// completed, so a video doesn't pop up by itself later.
TEST_F(Rewarded, ShowPrimeVideoRequestsWhenNotLoadedAndDoesNotShowWhenTheLoadCompletes) {
    w.prime.setLoaded("rewarded", false);
    w.prime.resetCounters();
    w.manager().ShowPrimeVideo();
    w.run(5);
    EXPECT_EQ(w.prime.loads("rewarded"), 1);
    EXPECT_EQ(w.prime.shows("rewarded"), 0);
    EXPECT_TRUE(w.manager().rewardBasedVideo->isLoaded());
    EXPECT_EQ(w.prime.calls().back(), "rewarded.loadAd unit-rewarded");
}

TEST_F(Rewarded, ALoadFailureLogsTheNetworksMessageAndTouchesNoRequest) {
    w.prime.setLoaded("rewarded", false);
    // The load is still requested but ends in a failure, which drives the failure handler. The
    // pending skip must survive it, because a failed load is not the outcome of a video.
    w.prime.setFill("rewarded", false);
    G::skip = true;
    w.manager().ShowPrimeVideo();
    w.run(3);
    EXPECT_EQ(w.logCount("HandleRewardBasedVideoFailedToLoad event received with message: No fill"),
              1);
    EXPECT_TRUE(G::skip);
    EXPECT_FALSE(G::poor2);
}

// --- No video, skipped and failed --------------------------------------------------------------

struct RequestRow {
    const char* name;
    // Pointers to the static flags let one test body run for the three kinds of request: it raises
    // this flag and expects it to be exchanged for the one in noVideo.
    bool* request;
    bool* noVideo;
    bool isCash;  // only the cash request logs a line for a skipped or failed Vista video
};

const std::vector<RequestRow>& requests() {
    // A function-local static is built on first use, so the rows are ready whenever the suites
    // below ask for them, whatever the order of static initialisation.
    static const std::vector<RequestRow> rows{
        {"second chance", &G::resume, &G::poor1, false},
        {"level skip", &G::skip, &G::poor2, false},
        {"cash", &CarSelectionFlags::GiveCash, &CarSelectionFlags::poor, true},
    };
    return rows;
}

void PrintTo(const RequestRow& r, std::ostream* os) {
    *os << r.name;
}

class NoVideo : public Rewarded, public ::testing::WithParamInterface<RequestRow> {};

// No frame is run: with neither network ready, the exchange of flags must happen within the call
// itself. The unchanged line count shows that it is silent.
TEST_P(NoVideo, TurnsTheRequestIntoItsNoVideoFlagWithoutALogLine) {
    noVideoAnywhere();
    const std::size_t lines = w.logLines().size();
    *GetParam().request = true;
    w.manager().ShowRewardedVistaADS();
    EXPECT_FALSE(*GetParam().request);
    EXPECT_TRUE(*GetParam().noVideo);
    EXPECT_EQ(w.logLines().size(), lines);
}

struct VistaEndCase {
    services::ShowResult result;
    const char* cashLine;
};

void PrintTo(const VistaEndCase& c, std::ostream* os) {
    *os << services::showResultName(c.result);
}

class VistaEnd : public Rewarded,
                 public ::testing::WithParamInterface<std::tuple<RequestRow, VistaEndCase>> {};

// All three requests log "show" once, but just the cash request adds its own "cash skip" or "cash
// fail" line. The scene stays at 0, so neither a level reload nor a skip has taken place.
TEST_P(VistaEnd, ASkippedOrFailedVideoEndsLikeNoVideo) {
    const auto& [row, end] = GetParam();
    w.vista.setOutcome(end.result);
    *row.request = true;
    watch();
    EXPECT_FALSE(*row.request);
    EXPECT_TRUE(*row.noVideo);
    EXPECT_EQ(w.logCount("show"), 1);
    EXPECT_EQ(w.logCount(end.cashLine), row.isCash ? 1 : 0);
    EXPECT_EQ(w.logCount("reward given"), 0);
    EXPECT_EQ(w.engine.sceneIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Requests, NoVideo, ::testing::ValuesIn(requests()), [](const auto& info) {
    std::string n = info.param.name;
    // GoogleTest doesn't accept spaces in test names, so "second chance" becomes "secondchance".
    std::erase(n, ' ');
    return n;
});

INSTANTIATE_TEST_SUITE_P(
    Requests, VistaEnd,
    ::testing::Combine(::testing::ValuesIn(requests()),
                       ::testing::Values(VistaEndCase{services::ShowResult::Skipped, "cash skip"},
                                         VistaEndCase{services::ShowResult::Failed, "cash fail"})),
    [](const auto& info) {
        std::string n = std::get<0>(info.param).name;
        std::erase(n, ' ');
        return n + services::showResultName(std::get<1>(info.param).result);
    });

// A finished video counts as a reward just for the rewarded placement. An ordinary ad on "default"
// that ends while a cash request is pending must neither pay it nor clear it.
TEST_F(Rewarded, AFinishedVideoOnAnotherPlacementLogsShowAndGrantsNothing) {
    CarSelectionFlags::GiveCash = true;
    w.manager().OnVistaAdsDidFinish("default", services::ShowResult::Finished);
    EXPECT_EQ(w.logCount("show"), 1);
    EXPECT_TRUE(CarSelectionFlags::GiveCash);
    EXPECT_FALSE(w.store.hasKey(keys::reward));
}

class NetworkFailure : public Rewarded, public ::testing::WithParamInterface<Network> {};

// The manager catches the network's exception and logs it with its own class name. The request
// isn't turned into its no-video flag, unlike in the case where neither network has a video.
TEST_P(NetworkFailure, IsLoggedAsAnExceptionAndLeavesTheRequestSet) {
    use(GetParam());
    (GetParam() == Network::Vista ? w.vista.setThrows(true) : w.prime.setThrows(true));
    G::resume = true;
    EXPECT_NO_THROW(w.manager().ShowRewardedVistaADS());
    ASSERT_EQ(w.exceptions().size(), 1u);
    EXPECT_THAT(w.exceptions()[0], HasSubstr("(in AllAdsFunctions)"));
    EXPECT_TRUE(G::resume);
    EXPECT_FALSE(G::poor1);
}

INSTANTIATE_TEST_SUITE_P(BothNetworks, NetworkFailure,
                         ::testing::Values(Network::Vista, Network::Prime),
                         [](const auto& info) { return networkName(info.param); });

TEST_F(Rewarded, AFailureInAHandedOverHandlerIsLoggedAndTheFrameLoopGoesOn) {
    use(Network::Prime);
    w.manager().ShowPrimeVideo();
    // One frame passes before the network starts to throw, so the show itself succeeds and the
    // failure falls on the reload made by the close handler.
    w.run(1);
    w.prime.setThrows(true);  // the reload after the close will fail
    EXPECT_NO_THROW(w.run(6));
    // The closed line is still logged, so the handler writes it before it tries the reload. The
    // exception is logged once and doesn't leave run().
    EXPECT_EQ(w.logCount("HandleRewardBasedVideoClosed event received"), 1);
    EXPECT_EQ(w.exceptions().size(), 1u);
}

}  // namespace
}  // namespace parkade::testing
