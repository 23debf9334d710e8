// The start-up object: placements and their order, the networks, push and messaging, the
// wrappers and the move on to "Menu".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "platform/config/Config.h"

namespace parkade::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Starts from the default configuration and turns off both interstitials, the rewarded video, the
// banner and both Vista placements, so the services it doesn't touch keep their defaults.
// MenuDelay uses it to show that the move to "Menu" doesn't wait for an ad.
services::StandInConfig noFillAnywhere() {
    services::StandInConfig c;
    for (auto* p :
         {&c.prime.interstitial0, &c.prime.interstitial1, &c.prime.rewarded, &c.prime.banner})
        p->fill = false;
    c.vista.rewardedVideo.ready = false;
    c.vista.defaultPlacement.ready = false;
    c.messaging.token = "";
    return c;
}

// No frame is run after launch(), so the whole sequence must have been issued during the launch
// itself. ElementsAre also fixes the length of the list: an extra, missing or swapped call fails
// the test.
TEST(StartUp, CreatesThePlacementsInOrderAtTheLeftBeforePrimeIsInitialised) {
    AdsWorld w;
    w.launch();
    // Six banner views at three calls each (create, load, hide) make 18, two interstitials at two
    // calls each make 4, and the rewarded load and the initialisation bring the list to 24. Hiding
    // straight after the load keeps a banner off the screen until a wrapper shows it.
    EXPECT_THAT(
        w.prime.calls(),
        ElementsAre("createBannerView unit-banner 320x50 TopLeft", "banner.loadAd unit-banner",
                    "banner.hide unit-banner", "createBannerView unit-rectangle 300x250 BottomLeft",
                    "banner.loadAd unit-rectangle", "banner.hide unit-rectangle",
                    "createBannerView unit-native 200x200 BottomLeft", "banner.loadAd unit-native",
                    "banner.hide unit-native", "createBannerView unit-native1 200x200 BottomLeft",
                    "banner.loadAd unit-native1", "banner.hide unit-native1",
                    "createBannerView unit-custom 468x60 TopLeft", "banner.loadAd unit-custom",
                    "banner.hide unit-custom",
                    "createBannerView unit-custom-right 468x60 BottomRight",
                    "banner.loadAd unit-custom-right", "banner.hide unit-custom-right",
                    "createInterstitial unit-interstitial", "interstitial0.loadAd",
                    "createInterstitial unit-interstitial1", "interstitial1.loadAd",
                    "rewarded.loadAd unit-rewarded", "initialize app"));
    EXPECT_THAT(w.vista.calls(), ElementsAre("initialize game false"));
    EXPECT_TRUE(AllAdsFunctions::BannerAtLeft);
    // The flag has dropped to false by now. It is static, so it outlives this start-up object, and
    // a test that wants a fresh start has to set it back to true.
    EXPECT_FALSE(AllAdsInitialize::initializeOnce);
    EXPECT_EQ(w.manager().rewardedVideoID, "unit-rewarded");
    EXPECT_FLOAT_EQ(w.engine.timeScale(), 1.0f);
}

TEST(StartUp, StartsPushWithItsApplicationAndSystemNotificationsInTheForeground) {
    AdsWorld w;
    w.launch();
    EXPECT_EQ(w.push.initCount(), 1);
    EXPECT_EQ(w.push.appId(), "push-app");
    EXPECT_EQ(w.push.inFocusDisplaying(), services::InFocusDisplay::Notification);
}

// The parameter says whether the ad services have nothing to show: true selects noFillAnywhere(),
// false the default configuration.
class MenuDelay : public ::testing::TestWithParam<bool> {};

TEST_P(MenuDelay, LoadsMenu3SecondsOfGameTimeAfterCreationWhateverTheServicesDo) {
    AdsWorld w(GetParam() ? noFillAnywhere() : services::StandInConfig{});
    w.launch();
    w.run(180);  // 3.0 s of game time at 60 frames a second: the load is asked for in frame 180
    EXPECT_EQ(w.engine.sceneIndex(), 0);
    // The load asked for in frame 180 is applied in the following frame, so the scene index
    // changes in frame 181.
    w.run(1);
    EXPECT_EQ(w.engine.sceneIndex(), 1);
    // The start-up object goes away with its scene, while exactly one manager carries on into
    // "Menu". Later scenes depend on that survivor for their ads.
    EXPECT_EQ(w.engine.findAllByClass<AllAdsInitialize>().size(), 0u);
    EXPECT_EQ(w.engine.findAllByClass<AllAdsFunctions>().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Fill, MenuDelay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "NoFill" : "Fill"; });

// Goes back to scene 0 within the same process, where initializeOnce is already false. The
// placements must then be left as they are, while push, the Prime initialisation and the menu
// delay run again.
TEST(StartUp, ASecondStartUpCreatesNoPlacementsButStartsPushPrimeAndTheMenuDelayAgain) {
    AdsWorld w;
    w.launch();
    w.run(181);
    ASSERT_EQ(w.engine.sceneIndex(), 1);
    // Plain auto makes a copy, so this snapshot doesn't grow when the second start-up records
    // further calls.
    const auto callsBefore = w.prime.calls();

    w.engine.loadScene(0);
    // Applies the scene load and counts as the first frame of the new delay: 1 + 179 = 180 frames
    // still leave scene 0, and one more brings scene 1, the same 181 as after the first launch.
    w.run(1);
    EXPECT_EQ(w.prime.bannerViews().size(), 6u);
    EXPECT_EQ(w.prime.interstitials().size(), 2u);
    std::vector<std::string> expected = callsBefore;
    expected.push_back("initialize app");
    EXPECT_THAT(w.prime.calls(), ElementsAreArray(expected));
    // Still the single entry from the first launch: unlike Prime, Vista isn't initialised a second
    // time.
    EXPECT_THAT(w.vista.calls(), ElementsAre("initialize game false"));
    EXPECT_EQ(w.push.initCount(), 2);
    w.run(179);
    EXPECT_EQ(w.engine.sceneIndex(), 0);
    w.run(1);
    EXPECT_EQ(w.engine.sceneIndex(), 1);
}

}  // namespace
}  // namespace parkade::testing

namespace parkade::services {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to sit in the namespace of
// DependencyStatus. That is why the test namespaces are closed above and opened again below.
void PrintTo(DependencyStatus status, std::ostream* os) {
    *os << dependencyStatusName(status);
}
}  // namespace parkade::services

namespace parkade::testing {
namespace {

class DependencyCheck : public ::testing::TestWithParam<services::DependencyStatus> {};

// The whole log is searched for errors, so an unrelated error from another part of the start-up
// fails this test too. For an unavailable status the one error must also contain the status name.
TEST_P(DependencyCheck, LogsOneErrorUnlessAvailable) {
    services::StandInConfig c;
    c.analytics.dependencyStatus = GetParam();
    AdsWorld w(c);
    w.launch();
    w.run(3);
    int errors = 0;
    for (const auto& line : w.logLines())
        if (line.level == LogLevel::Error) {
            ++errors;
            EXPECT_THAT(line.text, HasSubstr(services::dependencyStatusName(GetParam())));
        }
    EXPECT_EQ(errors, GetParam() == services::DependencyStatus::Available ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Statuses, DependencyCheck,
                         ::testing::Values(services::DependencyStatus::Available,
                                           services::DependencyStatus::UnavailableMissing,
                                           services::DependencyStatus::UnavailableOther),
                         [](const auto& info) {
                             // GoogleTest needs the generated suffix as a std::string, hence the
                             // explicit conversion.
                             return std::string(services::dependencyStatusName(info.param));
                         });

TEST(StartUp, MessagingAndPushHandlersLogAndOutliveTheStartUpObject) {
    AdsWorld w;
    w.launch();
    w.run(3);
    EXPECT_EQ(w.logCount("Received Registration Token: stand-in-token"), 1);
    // With the 3 frames above this makes 183, past the 181 that the move to "Menu" takes, so the
    // start-up object is gone before the message and the notification arrive. A handler that still
    // relied on that object would break here.
    w.run(180);
    ASSERT_EQ(w.engine.findAllByClass<AllAdsInitialize>().size(), 0u);
    w.messaging.simulateMessage("sender-7");
    w.push.simulateNotificationOpened("{\"action\":\"opened\"}");
    w.run(2);
    EXPECT_EQ(w.logCount("Received a new message from: sender-7"), 1);
    int opened = 0;
    // Compares just the end of the line and its level, so the wording in front of the payload can
    // change without breaking the test.
    for (const auto& line : w.logLines())
        opened += line.text.ends_with(": {\"action\":\"opened\"}") && line.level == LogLevel::Info;
    EXPECT_EQ(opened, 1);
}

// Wrappers reach the registered manager; each slot wrapper drives its own slot.
struct WrapperCase {
    // Doubles as the method name for the registry call and as the test's name suffix, so it must
    // be unique among the rows and hold just characters that GoogleTest accepts in names.
    const char* show;
    // May be null for a slot without a hide wrapper; the test then leaves out the hiding half.
    const char* hide;
    const char* field;
};

void PrintTo(const WrapperCase& c, std::ostream* os) {
    *os << c.show;
}

class SlotWrapper : public ::testing::TestWithParam<WrapperCase> {};

TEST_P(SlotWrapper, ShowsAndHidesItsSlot) {
    AdsWorld w;
    w.launch();
    auto* startup = w.engine.findByClass<AllAdsInitialize>();
    // The view is fetched before the wrapper is called, so the test also requires the wrapper to
    // show the view made at start-up. Showing a newly created one would leave this view hidden and
    // fail.
    services::BannerView* view = *w.manager().slotByField(GetParam().field);
    Registry& r = w.engine.registry();
    // Goes through the registry by name, for example "AllAdsInitialize.showPrimeBanner", so a
    // wrapper missing from the registry or registered under another name is caught as well.
    r.call(*startup, std::string("AllAdsInitialize.") + GetParam().show);
    EXPECT_TRUE(view->visible());
    if (GetParam().hide) {
        r.call(*startup, std::string("AllAdsInitialize.") + GetParam().hide);
        EXPECT_FALSE(view->visible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Wrappers, SlotWrapper,
    ::testing::Values(WrapperCase{"showPrimeBanner", "hidePrimeBanner", "bannerView"},
                      WrapperCase{"showRectangle", "hidePrimeRectangle", "bannerViewRectangle"},
                      WrapperCase{"showNativeRect", "hideNativeRect", "bannerNative"},
                      WrapperCase{"showbaraywalabanner", "hidebaraywalabanner",
                                  "bannerSmartCustom"},
                      WrapperCase{"showbaraywalabannerRight", "hidebaraywalabannerRight",
                                  "bannerSmartCustomRight"}),
    [](const auto& info) { return std::string(info.param.show); });

TEST(StartUp, InterstitialAndVideoWrappersReachTheManager) {
    AdsWorld w;
    w.launch();
    w.run(3);
    auto& startup = *w.engine.findByClass<AllAdsInitialize>();
    // With the first interstitial not loaded, the show request stays behind as a flag in the
    // manager, which the hide wrapper then has to clear.
    w.prime.setLoaded("interstitial0", false);
    startup.showPrimeInterstitial();
    EXPECT_TRUE(w.manager().showPrimeInsterstitial);
    startup.hideInterstitial();
    EXPECT_FALSE(w.manager().showPrimeInsterstitial);
    startup.primeVideoShow();
    EXPECT_EQ(w.prime.shows("rewarded"), 1);
}

TEST(StartUp, ConfigureReadsEveryIdentifierAndNamesAMissingKey) {
    const nlohmann::json ids = {{"ads",
                                 {{"prime",
                                   {{"appId", "a"},
                                    {"bannerId", "b"},
                                    {"rectangleId", "r"},
                                    {"nativeId", "n"},
                                    {"nativeId1", "n1"},
                                    {"customBannerId", "c"},
                                    {"customBannerRightId", "cr"},
                                    {"interstitialId", "i"},
                                    {"interstitialId1", "i1"},
                                    {"rewardedVideoId", "v"}}},
                                  {"vista", {{"gameId", "g"}}}}},
                                {"push", {{"appId", "p"}}}};
    AllAdsInitialize startup;
    startup.configure(Config::fromJson(ids, "test.json"));
    // The values differ from one another, so joining them in a fixed order checks twelve fields at
    // once: two swapped identifiers would change the string, for example "ccr" into "crc" for the
    // two custom banners.
    EXPECT_EQ(startup.appId + startup.BannerId + startup.RectangleID + startup.NativeID +
                  startup.NativeID1 + startup.cSmartBanner + startup.cSmartBannerRight +
                  startup.InterstitialId + startup.InterstitialId1 + startup.vistaID +
                  startup.primeRewardedVideo + startup.pushAppId,
              "abrnn1ccrii1gvp");

    nlohmann::json missing = ids;
    // Works on a copy with one key removed. The error must name both the file and the full dotted
    // path of the key, so that whoever edits the configuration can find it.
    missing["ads"]["prime"].erase("interstitialId1");
    try {
        startup.configure(Config::fromJson(missing, "test.json"));
        FAIL() << "a missing identifier was accepted";
    } catch (const ConfigError& e) {
        EXPECT_THAT(e.what(), HasSubstr("test.json"));
        EXPECT_THAT(e.what(), HasSubstr("ads.prime.interstitialId1"));
    }
}

}  // namespace
}  // namespace parkade::testing
