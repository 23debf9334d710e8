// Meant for the ThreadSanitizer build: Prime raises the manager's events on its worker while the
// frame loop runs; every one must reach the manager once, on the main loop.
#include <gtest/gtest.h>

#include <random>

#include "AdsWorld.h"
#include "gamestate/GameFlags.h"
#include "gamestate/SavedKeys.h"

namespace parkade::testing {
namespace {

TEST(AdManagerThreads, PrimeEventsReachTheManagerOnceEachOnTheMainLoop) {
    constexpr int kFrames = 1500;
    AdsWorld w;
    w.launch();
    w.vista.setReady("rewardedVideo", false);  // every rewarded request goes to Prime
    w.vista.setReady("default", false);
    AllAdsFunctions& m = w.manager();
    std::mt19937 random(7);

    int videos = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        switch (random() % 8) {
            case 0:
                m.ShowInterstitail();
                break;
            case 1:
                m.ShowInterstitail1();
                break;
            case 2:
                if (m.rewardBasedVideo->isLoaded()) {
                    CarSelectionFlags::GiveCash = true;
                    m.ShowRewardedVistaADS();
                    ++videos;
                }
                break;
            case 3:
                w.prime.setLatency("interstitial0", static_cast<int>(random() % 3));
                w.prime.setFill("interstitial1", random() % 2 == 0);
                break;
            default:
                break;
        }
        CarSelectionFlags::poor = false;
        w.run(1);
    }
    w.run(20);  // every ad shown has closed and been handed over

    const int interstitialShows = w.prime.shows("interstitial0") + w.prime.shows("interstitial1");
    EXPECT_GT(interstitialShows, 50);
    EXPECT_GT(videos, 20);
    EXPECT_EQ(w.logCount("interstitial closed."), interstitialShows);
    EXPECT_EQ(w.prime.shows("rewarded"), videos);
    EXPECT_EQ(w.logCount("HandleRewardBasedVideoOpened event received"), videos);
    EXPECT_EQ(w.logCount("HandleRewardBasedVideoClosed event received"), videos);
    EXPECT_EQ(w.store.getInt(keys::reward), 5000 * videos);
    EXPECT_TRUE(w.exceptions().empty());
}

}  // namespace
}  // namespace parkade::testing
