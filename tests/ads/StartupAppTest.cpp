// The application's wiring: stand-ins from the configuration, the frame protocol, the mark hook
// and the start-up scene built from the configured identifiers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/AllAdsFunctions.h"
#include "ads/AllAdsInitialize.h"
#include "app/Application.h"
#include "platform/services/PrimeNetwork.h"
#include "platform/services/VistaNetwork.h"
#include "support/TempDir.h"

namespace parkade {
namespace {

using ::testing::HasSubstr;

// A data directory and a configuration file made from the shipped one with `edit` applied.
class AppRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test is a fresh process start, also when the binary runs them all in one.
        AllAdsInitialize::initializeOnce = true;
        // Clears the remembered manager, so the start-up below doesn't find one left by an earlier
        // test.
        AllAdsFunctions::forgetInstance();
        std::ifstream in(Application::defaultConfigFile());
        config_ = nlohmann::json::parse(in);
    }

    // Writes config_ as it is at this moment, so a test has to make its edits before calling this.
    CommandLine options() {
        // The stream is a temporary that is closed at the end of this statement, so the file is
        // complete before an Application reads it.
        std::ofstream(dir_ / "config.json") << config_.dump(2);
        CommandLine o;
        o.headless = true;
        o.dataDir = (dir_ / "data").string();
        o.config = (dir_ / "config.json").string();
        return o;
    }

    test::TempDir tmp_{"parkade-ads-app"};
    // Refers into tmp_ and therefore has to be declared after it, since members are initialised in
    // declaration order.
    const std::filesystem::path& dir_ = tmp_.path();
    nlohmann::json config_;
};

TEST_F(AppRun, MenuFollows3SecondsAfterLaunchWithNoFillAnywhere) {
    config_["standins"] = {
        {"prime",
         {{"interstitial0", {{"fill", false}}},
          {"interstitial1", {{"fill", false}}},
          {"rewarded", {{"fill", false}}},
          {"banner", {{"fill", false}}}}},
        {"vista", {{"rewardedVideo", {{"ready", false}}}, {"default", {{"ready", false}}}}},
        {"analytics", {{"dependencyStatus", "UnavailableMissing"}}},
        {"messaging", {{"token", ""}}}};
    Application app(options());
    app.start();
    // 180 frames of 1/60 s make up the 3 seconds; the load asked for in the last of them is
    // applied by the next frame.
    for (int i = 0; i < 180; ++i) app.runFrame(1.0f / 60.0f);
    EXPECT_EQ(app.engine().sceneIndex(), 0);
    app.runFrame(1.0f / 60.0f);
    EXPECT_EQ(app.engine().sceneIndex(), 1);
    // Confirms that the no-fill setting took effect; otherwise the timing above would prove
    // nothing about missing ads.
    EXPECT_FALSE(app.engine().platform().prime->rewardedVideo().isLoaded());
}

TEST_F(AppRun, PlacementsUseTheConfiguredIdentifiersAndPrimeIsInitialisedLast) {
    Application app(options());
    app.start();
    const auto& calls = app.adStandIns().prime->calls();
    ASSERT_FALSE(calls.empty());
    // The expected text is built from the configuration itself, so changing the shipped
    // identifiers doesn't break the test.
    EXPECT_EQ(calls.front(), "createBannerView " +
                                 config_["ads"]["prime"]["bannerId"].get<std::string>() +
                                 " 320x50 TopLeft");
    EXPECT_EQ(calls.back(), "initialize " + config_["ads"]["prime"]["appId"].get<std::string>());
    EXPECT_EQ(app.adStandIns().vista->gameId(),
              config_["ads"]["vista"]["gameId"].get<std::string>());
}

TEST_F(AppRun, MarkResetsTheAdCounters) {
    Application app(options());
    app.start();
    auto* prime = app.adStandIns().prime;
    // Start-up has already counted one load; without it, the zero after markWindow() would hold
    // even if the mark did nothing.
    ASSERT_EQ(prime->loads("interstitial0"), 1);
    app.markWindow();
    EXPECT_EQ(prime->loads("interstitial0"), 0);
}

TEST_F(AppRun, ABadStandInValueStopsTheStartWithItsKey) {
    config_["standins"] = {{"prime", {{"outcome", "maybe"}}}};
    try {
        // The constructor has to refuse the value, since start() isn't called; reaching FAIL()
        // means that it was accepted.
        Application app(options());
        FAIL() << "started with a bad stand-in value";
    } catch (const Application::StartError& e) {
        EXPECT_THAT(e.what(), HasSubstr("standins.prime.outcome"));
    }
}

TEST_F(AppRun, AMissingIdentifierStopsTheStartWithItsKey) {
    // Takes out a required identifier instead of giving a bad value. It must end in the same
    // StartError from the constructor, with the dotted key in its message.
    config_["ads"]["vista"].erase("gameId");
    try {
        Application app(options());
        FAIL() << "started without the Vista game identifier";
    } catch (const Application::StartError& e) {
        EXPECT_THAT(e.what(), HasSubstr("ads.vista.gameId"));
    }
}

}  // namespace
}  // namespace parkade
