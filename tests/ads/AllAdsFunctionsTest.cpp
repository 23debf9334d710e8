// The ad manager's registration, banner slots, interstitials and chained operations, against the
// stand-ins.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "gamestate/GameFlags.h"
#include "gamestate/SavedKeys.h"

namespace parkade::testing {
namespace {

using services::AdPosition;
using services::AdSize;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using SlotInit = void (AllAdsFunctions::*)(const std::string&);
using SlotOp = void (AllAdsFunctions::*)();

// One banner slot: its field name, the manager's methods for it as member pointers, and the size
// and corner expected. Tests loop over the rows to put all slots through the same steps.
struct SlotRow {
    const char* field;
    SlotInit init;
    SlotOp show;
    SlotOp hide;
    AdSize size;
    AdPosition left;  // the corner while BannerAtLeft is true; top-right otherwise
};

const std::vector<SlotRow>& slotTable() {
    using A = AllAdsFunctions;
    // Row order matters to SlotCorners, which initialises the slots in this order and then matches
    // view i with row i.
    static const std::vector<SlotRow> rows{
        {"bannerView",
         &A::initPrimeBanner,
         &A::showBanner,
         &A::hideBanner,
         {320, 50},
         AdPosition::TopLeft},
        {"bannerViewRectangle",
         &A::initPrimeRectangle,
         &A::showRectangle,
         &A::hideRectangle,
         {300, 250},
         AdPosition::BottomLeft},
        {"bannerNative",
         &A::initPrimeBannerNative,
         &A::showNative,
         &A::hideNative,
         {200, 200},
         AdPosition::BottomLeft},
        {"bannerNative1",
         &A::initPrimeBannerNative1,
         &A::showNative1,
         &A::hideNative1,
         {200, 200},
         AdPosition::BottomLeft},
        {"bannerSmartCustom",
         &A::initPrimeBannerCustom,
         &A::showbaraBanner,
         &A::hidebaraBanner,
         {468, 60},
         AdPosition::TopLeft},
        {"bannerSmartCustomRight",
         &A::initPrimeBannerCustomRight,
         &A::showbaraBannerRight,
         &A::hidebaraBannerRight,
         {468, 60},
         AdPosition::BottomRight},
    };
    return rows;
}

// Reads the manager's field afresh at the call, so the result is null while the slot has not been
// initialised.
services::BannerView* slot(AllAdsFunctions& m, const SlotRow& row) {
    return *m.slotByField(row.field);
}

// --- Registration and lifetime -----------------------------------------------------------------

TEST(AdManagerLifetime, StartUpFindsTheManagerBeforeItsCreationStepAndKeepsItAcrossLoads) {
    AdsWorld w;
    w.launch();  // the start-up object is created first and asks Instance() for the manager
    AllAdsFunctions* first = &w.manager();
    ASSERT_NE(first->bannerView, nullptr);

    // The load takes effect while frames run, hence the two frames before the scene index is
    // checked.
    w.engine.loadScene(3);
    w.run(2);
    EXPECT_EQ(w.engine.sceneIndex(), 3);
    EXPECT_EQ(&w.manager(), first);
    EXPECT_EQ(w.engine.findAllByClass<AllAdsFunctions>().size(), 1u);
    EXPECT_NE(first->bannerView, nullptr);
    // Still the six views made at launch: the scene load neither dropped nor recreated them.
    EXPECT_EQ(w.prime.bannerViews().size(), 6u);
}

TEST(AdManagerLifetime, ASecondManagerIsDestroyedAndNeverListensToVista) {
    AdsWorld w;
    w.launch();
    AllAdsFunctions* first = &w.manager();
    // Scene 0 again: a second manager object is created next to the persistent one.
    w.engine.loadScene(0);
    // Gives the load and the removal of the second manager time to finish before managers are
    // counted.
    w.run(2);
    EXPECT_EQ(w.engine.findAllByClass<AllAdsFunctions>().size(), 1u);
    EXPECT_EQ(&w.manager(), first);
    EXPECT_EQ(w.prime.bannerViews().size(), 6u);

    // Selects the cash reward. A second listening manager would log "show" and pay again, so one
    // line and 5000 prove that a single manager heard Vista.
    CarSelectionFlags::GiveCash = true;
    first->ShowRewardedVistaADS();
    w.run(4);
    EXPECT_EQ(w.logCount("show"), 1);
    EXPECT_EQ(w.store.getInt(keys::reward), 5000);
}

TEST(AdManagerLifetime, InstanceIsNoneWithoutAManagerInTheLoadedScenes) {
    // Replaces the usual start-up scene with one that has no manager for Instance() to find.
    AdsWorld w({}, [](Engine& e) { e.createObject("Empty"); });
    w.launch();
    EXPECT_EQ(AllAdsFunctions::Instance(w.engine), nullptr);
}

// --- Banner slots ------------------------------------------------------------------------------

class SlotCorners : public ::testing::TestWithParam<bool> {};

TEST_P(SlotCorners, EachSlotHasItsSizeAndCornerAndStartsLoadingButHidden) {
    AdsWorld w({}, AdsWorld::buildManagerOnly);
    w.launch();
    // Set before the init calls, since they place each view according to this flag.
    AllAdsFunctions::BannerAtLeft = GetParam();
    AllAdsFunctions& m = w.manager();
    for (const auto& row : slotTable()) (m.*row.init)(std::string("unit-") + row.field);

    ASSERT_EQ(w.prime.bannerViews().size(), slotTable().size());
    // The network lists its views in creation order, so index i means the same slot in both lists;
    // the pointer comparison below confirms it.
    for (std::size_t i = 0; i < slotTable().size(); ++i) {
        const SlotRow& row = slotTable()[i];
        const services::BannerView& view = w.prime.bannerViews()[i];
        SCOPED_TRACE(row.field);
        EXPECT_EQ(slot(m, row), &view);
        EXPECT_EQ(view.unitId(), std::string("unit-") + row.field);
        EXPECT_EQ(view.size(), row.size);
        // With true, bannerNative is expected at the bottom left and bannerSmartCustomRight at the
        // bottom right. With false, all six are expected at the top right.
        EXPECT_EQ(view.position(), GetParam() ? row.left : AdPosition::TopRight);
        EXPECT_FALSE(view.visible());
    }
    // One load per slot, although the views are hidden.
    EXPECT_EQ(w.prime.loads("banner"), 6);
}

// Bool() runs the test twice, with false and with true.
INSTANTIATE_TEST_SUITE_P(BannerAtLeft, SlotCorners, ::testing::Bool());

TEST(Slots, ShowMakesAViewVisibleBeforeItHasLoadedAndNeitherShowNorHideReloads) {
    AdsWorld w;
    w.launch();
    AllAdsFunctions& m = w.manager();
    // Launch has already requested loads, so the test compares against this count and not against
    // zero.
    const int loads = w.prime.loads("banner");
    for (const auto& row : slotTable()) {
        SCOPED_TRACE(row.field);
        services::BannerView* view = slot(m, row);
        // No frame has run since launch, so the loads cannot have completed yet.
        ASSERT_FALSE(view->loaded());
        (m.*row.show)();
        EXPECT_TRUE(view->visible());
        (m.*row.hide)();
        EXPECT_FALSE(view->visible());
    }
    EXPECT_EQ(w.prime.loads("banner"), loads);
}

TEST(Slots, AbsentSlotsMakeShowAndHideDoNothing) {
    // This scene has no start-up object, so nothing initialises the slots and all six stay null.
    AdsWorld w({}, AdsWorld::buildManagerOnly);
    w.launch();
    AllAdsFunctions& m = w.manager();
    for (const auto& row : slotTable()) {
        (m.*row.show)();
        (m.*row.hide)();
        EXPECT_EQ(slot(m, row), nullptr);
    }
    // An empty call list shows that the operations stop at the null slot and do not reach the
    // network.
    EXPECT_THAT(w.prime.calls(), IsEmpty());
    EXPECT_THAT(w.exceptions(), IsEmpty());
}

TEST(Slots, AFailingShowIsLoggedAsAnExceptionOfTheManagerAndChangesNothing) {
    AdsWorld w;
    w.launch();
    AllAdsFunctions& m = w.manager();
    // Turned on after launch, so the views are created normally and the failure comes from the
    // show.
    w.prime.setThrows(true);
    m.showbaraBanner();
    EXPECT_FALSE(m.bannerSmartCustom->visible());
    ASSERT_EQ(w.exceptions().size(), 1u);
    EXPECT_THAT(w.exceptions()[0], HasSubstr("(in AllAdsFunctions)"));
    m.hidebaraBanner();  // hide raises nothing here, and is not guarded
    EXPECT_EQ(w.exceptions().size(), 1u);
}

// --- Interstitials -----------------------------------------------------------------------------

// A started game whose interstitials have loaded; then interstitial 0 is made empty.
class Interstitials : public ::testing::Test {
protected:
    // Three frames let the first loads complete and be handed over. Interstitial 1 stays loaded,
    // which some tests rely on. The counters are reset last, so each test counts its own loads and
    // shows from zero.
    void SetUp() override {
        w.launch();
        w.run(3);
        ASSERT_TRUE(w.manager().interstitial->isLoaded());
        w.prime.setLoaded("interstitial0", false);
        w.prime.resetCounters();
    }
    AdsWorld w;
};

// The pending show is a flag, not a count: two calls request two loads but leave one show waiting.
// The first completed load uses up the flag.
TEST_F(Interstitials, ShowWhileNotLoadedLoadsEveryTimeAndShowsOnceWhenALoadCompletes) {
    AllAdsFunctions& m = w.manager();
    m.ShowInterstitail();
    m.ShowInterstitail();
    EXPECT_TRUE(m.showPrimeInsterstitial);
    EXPECT_EQ(w.prime.loads("interstitial0"), 2);
    EXPECT_EQ(w.prime.shows("interstitial0"), 0);
    w.run(3);  // loaded at the end of the next frame, handed over at the start of the one after
    EXPECT_EQ(w.prime.shows("interstitial0"), 1);
    EXPECT_FALSE(m.showPrimeInsterstitial);
    // Ten more frames cover the second load and the closing of the ad, neither of which may cause
    // another show.
    w.run(10);
    EXPECT_EQ(w.prime.shows("interstitial0"), 1);
}

// Hiding withdraws the pending show but not the load, so the ad ends up loaded and unshown.
TEST_F(Interstitials, HideBeforeTheLoadCompletesPreventsThePendingShow) {
    AllAdsFunctions& m = w.manager();
    m.ShowInterstitail();
    m.HidePrimeInterstitial();
    w.run(10);
    EXPECT_EQ(w.prime.loads("interstitial0"), 1);
    EXPECT_EQ(w.prime.shows("interstitial0"), 0);
    EXPECT_TRUE(m.interstitial->isLoaded());
}

TEST_F(Interstitials, ShowWhenLoadedShowsAtOnceWithoutALoad) {
    // Undoes the fixture's emptying of interstitial 0.
    w.prime.setLoaded("interstitial0", true);
    w.manager().ShowInterstitail();
    EXPECT_EQ(w.prime.shows("interstitial0"), 1);
    EXPECT_EQ(w.prime.loads("interstitial0"), 0);
    EXPECT_FALSE(w.manager().showPrimeInsterstitial);
}

TEST_F(Interstitials, ClosingInterstitial1ReloadsInterstitial0Only) {
    AllAdsFunctions& m = w.manager();
    m.ShowInterstitail1();
    EXPECT_EQ(w.prime.shows("interstitial1"), 1);
    // Leaves time for the ad to close and for the event to reach the manager on the main loop.
    w.run(5);
    EXPECT_EQ(w.logCount("interstitial closed."), 1);
    EXPECT_EQ(w.prime.loads("interstitial0"), 1);
    EXPECT_EQ(w.prime.loads("interstitial1"), 0);
    // Showing used up interstitial 1 and nothing reloads it, so it stays empty.
    EXPECT_FALSE(m.interstitial1->isLoaded());
}

TEST_F(Interstitials, AFailingShowIsCaughtAndLogged) {
    w.prime.setThrows(true);
    w.manager().ShowInterstitail();
    w.manager().ShowInterstitail1();
    // One logged exception for each of the two calls.
    EXPECT_EQ(w.exceptions().size(), 2u);
    EXPECT_FALSE(w.manager().showPrimeInsterstitial);  // the loaded query failed first
}

// --- Chained operations ------------------------------------------------------------------------

TEST_F(Interstitials, VistaGPWithInterstitial0NotLoadedDoesNothingAtAll) {
    w.manager().ShowIntersetialVistaGP();
    w.manager().ShowIntersetialVistaGPloose();
    // 120 frames are 2 s of game time, well past the 0.7 s delay, so a show that had been
    // scheduled would have appeared.
    w.run(120);
    EXPECT_FALSE(GameControllerFlags::viewad);
    EXPECT_FALSE(GameControllerFlags::addekhliya);
    EXPECT_EQ(w.prime.loads("interstitial0"), 0);
    EXPECT_EQ(w.prime.shows("interstitial0"), 0);
}

// One level-end operation and the value it must leave in addekhliya, the flag that tells the two
// apart here; both raise viewad.
struct DelayedShowCase {
    const char* name;
    SlotOp op;
    bool addekhliya;
};

// GoogleTest finds PrintTo by argument-dependent lookup and prints the name in failures instead of
// the struct's raw bytes.
void PrintTo(const DelayedShowCase& c, std::ostream* os) {
    *os << c.name;
}

// Uses WithParamInterface because Interstitials already derives from Test; TestWithParam would
// bring in a second Test base.
class DelayedShow : public Interstitials, public ::testing::WithParamInterface<DelayedShowCase> {};

TEST_P(DelayedShow, RaisesItsFlagsAndShows0Point7SecondsOfGameTimeLaterAcrossASceneLoad) {
    w.prime.setLoaded("interstitial0", true);
    (w.manager().*GetParam().op)();
    EXPECT_TRUE(GameControllerFlags::viewad);
    EXPECT_EQ(GameControllerFlags::addekhliya, GetParam().addekhliya);
    // The load falls within the delay, so the show comes only if the wait survives the change of
    // scene along with the manager.
    w.engine.loadScene(2);
    // 0.65 s stops just short of the 0.7 s delay; the further 0.1 s below brings the total to 0.75
    // s, just past it.
    w.runSeconds(0.65);
    EXPECT_EQ(w.engine.sceneIndex(), 2);
    EXPECT_EQ(w.prime.shows("interstitial0"), 0);
    w.runSeconds(0.1);
    EXPECT_EQ(w.prime.shows("interstitial0"), 1);
}

TEST_P(DelayedShow, CountsScaledGameTime) {
    w.prime.setLoaded("interstitial0", true);
    (w.manager().*GetParam().op)();
    // The 120 frames that follow would make 2 s at normal scale, enough to trigger the show if the
    // delay ignored scaling.
    w.engine.setTimeScale(kFrozenScale);
    w.run(120);
    EXPECT_EQ(w.prime.shows("interstitial0"), 0);
    w.engine.setTimeScale(1.0f);
    // Back at scale 1, 0.75 s is about 45 frames, a little more than the whole 0.7 s delay.
    w.runSeconds(0.75);
    EXPECT_EQ(w.prime.shows("interstitial0"), 1);
}

// The lambda supplies the suffix of each test's name, so the case names must be unique and hold
// only characters valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    Chained, DelayedShow,
    ::testing::Values(DelayedShowCase{"win", &AllAdsFunctions::ShowIntersetialVistaGP, true},
                      DelayedShowCase{"loss", &AllAdsFunctions::ShowIntersetialVistaGPloose,
                                      false}),
    [](const auto& info) { return std::string(info.param.name); });

// The win's one is guarded too: it runs inside the win sequence, which must still move on.
TEST_F(Interstitials, BothLevelEndInterstitialsCatchAFailure) {
    // Both operations ask Prime about interstitial 0, so each call adds one logged exception: the
    // count goes from 1 to 2.
    w.prime.setThrows(true);
    EXPECT_NO_THROW(w.manager().ShowIntersetialVistaGPloose());
    EXPECT_EQ(w.exceptions().size(), 1u);
    EXPECT_NO_THROW(w.manager().ShowIntersetialVistaGP());
    EXPECT_EQ(w.exceptions().size(), 2u);
}

// What a chained operation shows, given what is ready at the call.
struct ChainCase {
    // Method name without its class; the test adds the "AllAdsFunctions." prefix for the registry.
    const char* op;
    bool vistaDefault;
    bool primeVideo;
    const char* shown;  // "vista-default", "prime-rewarded" or "prime-interstitial0" (pending)
};

void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.op << " vista " << c.vistaDefault << " prime video " << c.primeVideo;
}

// Inherits the fixture's state, so interstitial 0 is empty whenever a chain falls back to it.
class Chain : public Interstitials, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(Chain, ShowsTheFirstReadyNetworkOrFallsBackToInterstitial0) {
    const ChainCase& c = GetParam();
    w.vista.setReady("default", c.vistaDefault);
    w.prime.setLoaded("rewarded", c.primeVideo);
    // Called by name through the registry, since the case holds the operation as a string.
    w.engine.registry().call(w.manager(), std::string("AllAdsFunctions.") + c.op);
    const std::string shown = c.shown;
    EXPECT_EQ(w.vista.shows("default"), shown == "vista-default" ? 1 : 0);
    EXPECT_EQ(w.prime.shows("rewarded"), shown == "prime-rewarded" ? 1 : 0);
    // The fallback finds interstitial 0 empty and leaves a pending show. No frame runs before this
    // check, so the load cannot complete and clear the flag.
    EXPECT_EQ(w.manager().showPrimeInsterstitial, shown == "prime-interstitial0");
    EXPECT_EQ(w.vista.shows("rewardedVideo"), 0);
}

// The order of networks shows when both are ready: showPrimeVistaInterstital picks Prime's video
// where the others pick Vista. In the last case Prime's video is ready but unused, because
// showVistaInterstital goes from Vista straight to interstitial 0.
INSTANTIATE_TEST_SUITE_P(
    Chained, Chain,
    ::testing::Values(
        // The two Vista-then-Prime operations behave identically.
        ChainCase{"showVistaPrimeInterstitialf", true, true, "vista-default"},
        ChainCase{"showVistaPrimeInterstitialf", false, true, "prime-rewarded"},
        ChainCase{"showVistaPrimeInterstitialf", false, false, "prime-interstitial0"},
        ChainCase{"showVistaPrimeInterstital", true, true, "vista-default"},
        ChainCase{"showVistaPrimeInterstital", false, true, "prime-rewarded"},
        ChainCase{"showVistaPrimeInterstital", false, false, "prime-interstitial0"},
        ChainCase{"showPrimeVistaInterstital", true, true, "prime-rewarded"},
        ChainCase{"showPrimeVistaInterstital", true, false, "vista-default"},
        ChainCase{"showPrimeVistaInterstital", false, false, "prime-interstitial0"},
        ChainCase{"showVistaInterstital", true, true, "vista-default"},
        ChainCase{"showVistaInterstital", false, true, "prime-interstitial0"}));

TEST_F(Interstitials, TheDefaultVistaPlacementGrantsNothing) {
    // Raised beforehand so that the test can see whether finishing the ad touches it.
    GameControllerFlags::resume = true;
    w.manager().showVistaInterstital();
    w.run(5);
    // Shows that the manager did hear the ad finish, so the unchanged flags below are not due to a
    // missed event.
    EXPECT_EQ(w.logCount("show"), 1);
    EXPECT_TRUE(GameControllerFlags::resume);
    EXPECT_FALSE(CarPositionFlags::IsChanceGiven);
}

TEST_F(Interstitials, GuardedChainsLogAFailureAndTheUnguardedOneRaisesIt) {
    w.prime.setLoaded("rewarded", false);  // so every chain asks Vista
    w.vista.setThrows(true);
    for (const char* op :
         {"showVistaPrimeInterstitialf", "showVistaPrimeInterstital", "showPrimeVistaInterstital"})
        EXPECT_NO_THROW(w.engine.registry().call(w.manager(), std::string("AllAdsFunctions.") + op))
            << op;
    // One entry for each of the three guarded operations. The fourth is called directly below, and
    // its exception must reach the caller.
    EXPECT_EQ(w.exceptions().size(), 3u);
    EXPECT_ANY_THROW(w.manager().showVistaInterstital());
}

}  // namespace
}  // namespace parkade::testing
